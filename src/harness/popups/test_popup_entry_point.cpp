/*
 * Drives a popup or the toast view when its scene runs alone. The popup is initialised first, then
 * each registered initialiser checks which interfaces it implements and fills in what fits, and
 * then it is shown. Each step is awaited, so the data is in place before the popup appears. The
 * toast view skips all this and gets two timed messages.
 */
#include "harness/popups/test_popup_entry_point.h"

#include "engine/locale/localization.h"
#include "engine/runtime/engine.h"
#include "meta/look/look_items.h"

namespace lv {

eng::Task<> TestToastEntryPoint::StartAsync(eng::CancellationToken /*cancellation*/) {
    co_await _view->InitializeAsync();
    auto& texts = eng::Engine::Current().GetModule<eng::Localization>();
    _view->ShowMessage(texts.Translate("save_lunavessa"), PopupMessageType::LevelText);
    co_await eng::Delay(2.5, eng::TimeMode::Unscaled);
    // The view may be gone after the wait, so the reference is tested again before use.
    if (_view) {
        _view->ShowMessage(texts.Translate("ads_not_loaded"), PopupMessageType::Red);
    }
}

eng::Task<> TestPopupEntryPoint::StartAsync(eng::CancellationToken /*cancellation*/) {
    co_await _popup->InitializeAsync();
    for (auto& initializer : _popupInitializers) {
        co_await initializer->Initialize(*_popup);
    }
    co_await _popup->Show();
    // The handler captures its own copy of the reference, not `this`, and tests it at each close.
    // The subscription is kept in `_disposable`, so `Dispose` can end it.
    _disposable = _popup->OnClosed().Subscribe([popup = _popup] {
        if (popup) {
            popup->Hide().Forget();
        }
    });
}

}  // namespace lv

namespace lv {

eng::Task<> TestDailyQuestPopupInitializer::Initialize(IPopup& popup) {
    if (dynamic_cast<IDailyQuestPopup*>(&popup) != nullptr) {
        co_await _dailyQuestService->InitializeAsync();
    }
}

eng::Task<> TestMessagePopupInitializer::Initialize(IPopup& popup) {
    auto& localization = eng::Engine::Current().GetModule<eng::Localization>();
    // The checks are separate, not an else chain, so a popup that implements several of these
    // interfaces gets the samples for each.
    if (auto* question = dynamic_cast<IQuestionPopup*>(&popup)) {
        question->Setup(localization.Translate("question_sample"), localization.Translate("yes"), [] {});
        question->SetCoinsPrice(30, true);
    }
    if (auto* hatProgress = dynamic_cast<IHatProgressPopup*>(&popup)) {
        Hat hat;
        hat.sprite.key = "art/items/hat-crown";
        hatProgress->SetHat(hat).SetProgress(3, 4);
    }
    if (auto* poster = dynamic_cast<INewPosterPopup*>(&popup)) {
        poster->SetPoster("art/ui/popups/house-card");
    }
    if (auto* notice = dynamic_cast<IImageNotificationPopup*>(&popup)) {
        notice->SetImage("art/posters/sunrise")
            .SetText(localization.Translate("notice_sample_image"))
            .SetupConfirmButton(localization.Translate("notice_sample_confirm"));
    }
    if (auto* notice = dynamic_cast<IVideoNotificationPopup*>(&popup)) {
        notice->SetVideo("video/draw-line")
            .SetText(localization.Translate("notice_sample_video"))
            .SetupConfirmButton(localization.Translate("notice_sample_confirm"));
    }
    if (auto* warning = dynamic_cast<IWarningMessagePopup*>(&popup)) {
        warning->SetText(localization.Translate("warning_sample"));
    }
    co_return;
}

}  // namespace lv

/*
 * Shows short toasts on four prebuilt panels and loads the scene that holds them. The service gets
 * the view from the loader at initialisation and then forwards each message to it; the view picks
 * panel and label by type and runs one tween sequence. That single sequence is shared by all the
 * panels, so a running one has to be ended before the next begins.
 */
#include "ui/toasts/popup_message_view.h"

#include "core/config/configurations.h"
#include "core/scenes/scene_helper.h"
#include "engine/content/scene_loader.h"
#include "engine/core/errors.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace lv {

void PopupMessageView::Describe(eng::Fields& fields) {
    fields.Add("redMessage", _redMessage);
    fields.Add("blueMessage", _blueMessage);
    fields.Add("greenMessage", _greenMessage);
    fields.Add("levelMessage", _levelMessage);
    fields.Add("redText", _redText);
    fields.Add("blueText", _blueText);
    fields.Add("greenText", _greenText);
    fields.Add("levelText", _levelText);
    fields.Add("animationTime", _animationTime);
    fields.Add("showTime", _showTime);
    fields.Add("ease", _ease);
}

eng::Task<> PopupMessageView::InitializeAsync() {
    // ShowMessage sets no start scale of its own; it relies on the 0 left here and at the end of
    // each run.
    for (auto* panel : {&_redMessage, &_blueMessage, &_greenMessage, &_levelMessage}) {
        (*panel)->GetTransform().SetLocalScale({0, 0});
    }
    co_return;
}

void PopupMessageView::ShowMessage(const std::string& text, PopupMessageType type) {
    eng::Ref<eng::CanvasGroup> panel;
    eng::Ref<eng::Text> label;
    switch (type) {
        case PopupMessageType::Green:
            panel = _greenMessage, label = _greenText;
            break;
        case PopupMessageType::Blue:
            panel = _blueMessage, label = _blueText;
            break;
        case PopupMessageType::Red:
            _soundService->PlayOneShortSound(SoundType::ErrorSound);
            panel = _redMessage, label = _redText;
            break;
        case PopupMessageType::LevelText:
            panel = _levelMessage, label = _levelText;
            break;
        default:
            // Leaves before the running toast is touched, so an unknown type does not cut it
            // short.
            return;
    }
    label->SetText(text);
    if (_animation.IsActive()) {
        // Completing runs the old OnComplete, which sets its panel's alpha to 0. It must come
        // before the SetAlpha(1) below: two Red toasts in a row share one panel, and the reverse
        // order would leave the second invisible.
        _animation.Complete();
    }
    panel->SetAlpha(1);
    auto& tweens = eng::Tweens::Current();
    auto& transform = panel->GetTransform();
    _animation = tweens.NewSequence();
    // With _animationTime 0.2 and _showTime 1 the sequence lasts 1.4 seconds: 0.2 growing, 1 held,
    // 0.2 shrinking.
    _animation.Append(tweens.Scale(transform, 1, _animationTime))
        .AppendInterval(_showTime)
        .Append(tweens.Scale(transform, 0, _animationTime))
        .OnComplete([panel] {
            if (panel) {
                panel->SetAlpha(0);
            }
        })
        .SetEase(_ease)
        .SetUpdate(eng::TimeMode::Unscaled);
}

eng::Task<eng::Ref<IPopupMessageView>> PopupMessageViewLoader::Get() {
    if (_view) {
        co_return _view;
    }
    // The scene is held in a member, next to the view found inside it, so it is not dropped when
    // this call ends.
    _loadingOperation = co_await eng::Engine::Current().GetModule<eng::SceneLoader>().LoadAsync(
        _popupMessageConfiguration->PopupMessageViewScene().key);
    _view = SceneHelper::GetRoot<IPopupMessageView>(*_loadingOperation);
    co_await _view->InitializeAsync();
    co_return _view;
}

eng::Task<> PopupMessageService::InitializeAsync() {
    _popupMessageView = co_await _viewLoader->Get();
}

void PopupMessageService::ShowMessage(const std::string& text, PopupMessageType type) {
    _popupMessageView->ShowMessage(text, type);
}

}  // namespace lv

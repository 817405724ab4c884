/*
 * Holds one popup choice at a time and turns it into a single visit to a popup that ends by
 * running a follow-up task. The setters only record a popup type and a setup callback; nothing is
 * shown until the state is entered. Entry consumes the choice and the follow-up together, so both
 * must be set again before each entry. Closing the popup starts the follow-up, and exit drops the
 * close subscription and hides the popup.
 */
#include "flow/popup_state.h"

#include <memory>
#include <utility>

#include "engine/content/content.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "level/collectibles/collectibles_service_impl.h"

namespace lv {

void AppStatePopup::Inject(eng::Injector& injector) {
    injector.Get(_popupService);
    injector.Get(_appStateService);
    injector.Get(_hatsShop);
    injector.Get(_collectibleService);
}

template <class P>
AppStatePopup& AppStatePopup::Choose(std::function<void(P&)> popupSetup) {
    _chosenPopup = typeid(P);
    _popupSetup = nullptr;
    if (popupSetup) {
        _popupSetup = [popupSetup = std::move(popupSetup)](IPopup& popup) { popupSetup(dynamic_cast<P&>(popup)); };
    }
    return *this;
}

AppStatePopup& AppStatePopup::SetPosterPopup(std::string poster) {
    return Choose<INewPosterPopup>([poster = std::move(poster)](INewPosterPopup& popup) { popup.SetPoster(poster); });
}

AppStatePopup& AppStatePopup::SetHatPopup(const Hat& hat, int current, int max) {
    // The hat is captured by value because the setup runs on entry, when the caller's reference
    // may no longer be valid.
    return Choose<IHatProgressPopup>(
        [hat, current, max](IHatProgressPopup& popup) { popup.SetHat(hat).SetProgress(current, max); });
}

AppStatePopup& AppStatePopup::SetQuestionPopup(std::string text, std::string buttonText, std::function<void()> onClick,
                                               std::function<void(IQuestionPopup&)> popupSetup) {
    return Choose<IQuestionPopup>([text = std::move(text), buttonText = std::move(buttonText),
                                   onClick = std::move(onClick),
                                   popupSetup = std::move(popupSetup)](IQuestionPopup& popup) {
        popup.Setup(text, buttonText, onClick);
        // Runs after the basic setup, so the caller can adjust what was just filled in.
        if (popupSetup) {
            popupSetup(popup);
        }
    });
}

AppStatePopup& AppStatePopup::SetWarningMessagePopup(std::string text) {
    return Choose<IWarningMessagePopup>([text = std::move(text)](IWarningMessagePopup& popup) { popup.SetText(text); });
}

AppStatePopup& AppStatePopup::SetQuestPopup() {
    return Choose<IDailyQuestPopup>(nullptr);
}

AppStatePopup& AppStatePopup::SetOurGamesPopup() {
    return Choose<IOurGamesPopup>(nullptr);
}

// When no popup fits, the earlier choice is left untouched; with none pending, entry goes straight
// to the follow-up. For a hat item with 2 collected and a maximum of 5, the popup gets progress 2
// of 5.
AppStatePopup& AppStatePopup::SetCollectiblePopup(const ICollectibleItemInfo& itemInfo) {
    switch (itemInfo.CollectiblesType()) {
        case CollectiblesType::Poster:
            return SetPosterPopup(itemInfo.Sprite().key);
        case CollectiblesType::HatWithoutPoster: {
            auto& content = eng::Engine::Current().GetModule<eng::Content>();
            std::shared_ptr<Hat> found;
            for (auto& hat : _hatsShop->GetAllItems()) {
                // A hat names its item by content key, so the item is loaded to compare ids; hats
                // without a key are skipped before loading.
                if (hat && !hat->unlockCollectibleItem.empty() &&
                    content.Load<CollectibleItemInfo>(hat->unlockCollectibleItem)->Id() == itemInfo.Id()) {
                    found = hat;
                    break;
                }
            }
            if (!found) {
                eng::LogWarning("No hat is unlocked by the collectible {}", itemInfo.Id());
                return *this;
            }
            return SetHatPopup(*found, _collectibleService->GetCollectibleCount(itemInfo.Id()), itemInfo.MaxAmount());
        }
        case CollectiblesType::None:
            break;
    }
    return *this;
}

eng::Task<> AppStatePopup::OnEnterAsync() {
    // Emptied before the checks, so even an entry that throws leaves no stale setup behind.
    auto chosen = std::exchange(_chosenPopup, std::nullopt);
    auto setup = std::exchange(_popupSetup, nullptr);
    auto next = std::exchange(_postPopupCloseTask, nullptr);
    _nextState.reset();
    if (!chosen) {
        if (!next) {
            throw eng::Error("Can't go to state without setup. Choose a popup and the next state");
        }
        // Nothing to show: go on at once, once this transition has ended.
        (void)eng::Spawn([next]() -> eng::Task<> {
            co_await eng::NextFrame();
            co_await next();
        });
        co_return;
    }
    if (!next) {
        throw eng::Error("Can't show a popup without a state to go to when it closes. Call SetNextState");
    }
    _popup = co_await _popupService->ShowPopup(*chosen, std::move(setup));
    // Shared by copies of the callback, so a second close event can't start the follow-up again.
    auto fired = std::make_shared<bool>(false);
    _disposablesCache.Add(_popup->OnClosed().Subscribe([fired, next] {
        if (*fired) {
            return;
        }
        *fired = true;
        next().Forget();
    }));
}

eng::Task<> AppStatePopup::OnExitAsync() {
    // Unsubscribing comes before hiding, so a close raised by the hiding can't run the follow-up.
    _disposablesCache.DisposeAll();
    _popup = {};
    co_await _popupService->HideCurrentPopup();
}

}  // namespace lv

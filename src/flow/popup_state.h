#pragma once

#include <functional>
#include <optional>
#include <string>
#include <typeindex>

#include "core/helpers/disposables_cache.h"
#include "core/states/async_state_machine.h"
#include "engine/async/task.h"
#include "engine/di/container.h"
#include "level/collectibles/collectibles_service.h"
#include "meta/items/item_shops.h"
#include "ui/screens_core/popup.h"

namespace lv {

/// One modal popup over the current screen. The setup picks the popup and, with `SetNextState`, the state entered
/// once the popup closes; leaving hides and unloads it. Each entry consumes its choice, so an entry whose setup picks
/// no popup goes straight on to the next state it names.
class AppStatePopup : public IAsyncStateHandler {
public:
    void Inject(eng::Injector& injector);

    /// The poster picture's content key.
    AppStatePopup& SetPosterPopup(std::string poster);
    AppStatePopup& SetHatPopup(const Hat& hat, int current, int max);
    AppStatePopup& SetQuestionPopup(std::string text, std::string buttonText, std::function<void()> onClick,
                                    std::function<void(IQuestionPopup&)> popupSetup = nullptr);
    AppStatePopup& SetWarningMessagePopup(std::string text);
    AppStatePopup& SetQuestPopup();
    AppStatePopup& SetOurGamesPopup();
    /// A poster shows the new-poster popup, a hat piece the progress towards its hat; any other kind picks nothing.
    AppStatePopup& SetCollectiblePopup(const ICollectibleItemInfo& itemInfo);

    template <class T>
    AppStatePopup& SetNextState(AsyncStateMachine::Setup<T> stateSetup = nullptr) {
        _nextState = typeid(T);
        _postPopupCloseTask = [states = _appStateService, stateSetup = std::move(stateSetup)]() -> eng::Task<> {
            return states->GoToStateAsync<T>(stateSetup);
        };
        return *this;
    }

    /// The popup the next entry shows and the setup it gets, until that entry; none once it has been taken.
    [[nodiscard]] const std::optional<std::type_index>& ChosenPopup() const { return _chosenPopup; }
    [[nodiscard]] const IPopupService::Setup& ChosenPopupSetup() const { return _popupSetup; }
    /// The state entered when the popup closes, until the next entry takes it.
    [[nodiscard]] const std::optional<std::type_index>& NextState() const { return _nextState; }

    eng::Task<> OnEnterAsync() override;
    eng::Task<> OnExitAsync() override;
    eng::Task<> OnPostEnterAsync() override { return eng::CompletedTask(); }

    /// The popup shown by the current entry, while it is up.
    [[nodiscard]] const eng::Ref<IPopup>& CurrentPopup() const { return _popup; }

private:
    template <class P>
    AppStatePopup& Choose(std::function<void(P&)> popupSetup);

    eng::Inject<IPopupService> _popupService;
    eng::Inject<IAppStateService> _appStateService;
    eng::Inject<IHatsShop> _hatsShop;
    eng::Inject<ICollectiblesService> _collectibleService;
    std::optional<std::type_index> _chosenPopup;  // what the show step shows, with `_popupSetup`
    IPopupService::Setup _popupSetup;
    std::optional<std::type_index> _nextState;
    std::function<eng::Task<>()> _postPopupCloseTask;
    DisposablesCache _disposablesCache;
    eng::Ref<IPopup> _popup;
};

}  // namespace lv

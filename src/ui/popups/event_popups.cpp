/*
 * Leads the player from an invitation popup to the level groups of one roadmap. The shared base
 * and the Space popup both go through `RequestRoadmapLevelGroups`, which targets the menu state
 * first and from there its level group screen.
 */
#include "ui/popups/event_popups.h"

#include "engine/scene/game_object.h"
#include "flow/app_states.h"

namespace lv {

void RequestRoadmapLevelGroups(IAppStateService& states, const std::string& roadmap) {
    // Both lambdas hold their own copy of `roadmap`, because the request is not awaited and the
    // caller's string may be gone when they run.
    states
        .TryGoToStateAsync<AppStateMenu>([roadmap](AppStateMenu& menu) {
            menu.SetTargetScreen<ILevelsGroupScreen>(
                [roadmap](ILevelsGroupScreen& screen) { screen.SetTargetRoadmap(roadmap); }, false);
        })
        .Forget();
}

void WaterEventPopup::Describe(eng::Fields& fields) {
    ABaseEventPopup::Describe(fields);
    fields.Add("waterAnimationComponent", _waterAnimationComponent);
}

eng::Task<> WaterEventPopup::Show() {
    _waterAnimationComponent->StartAnimation();
    co_await ABasePopup::Show();
}

eng::Task<> WaterEventPopup::Hide() {
    _waterAnimationComponent->KillCurrentAniamtion();
    co_await ABasePopup::Hide();
}

void SpaceEventPopup::Describe(eng::Fields& fields) {
    ABasePopup::Describe(fields);
    fields.Add("freePlayButton", _freePlayButton);
    fields.Add("backButton", _backButton);
}

eng::Task<> SpaceEventPopup::InitializeAsync() {
    _freePlayButton->OnClick()
        .Subscribe([this] { RequestRoadmapLevelGroups(*_appStateService, "Space"); })
        .AddTo(*this);
    _backButton->OnClick().Subscribe([this] { _onClosed.OnNext(); }).AddTo(*this);
    co_await ABasePopup::InitializeAsync();
}

// Switches the free play button's object on again at every show, before the popup appears.
eng::Task<> SpaceEventPopup::Show() {
    _freePlayButton->Object().SetActive(true);
    co_await ABasePopup::Show();
}

}  // namespace lv

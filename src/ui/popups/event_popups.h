#pragma once

#include <string>

#include "core/states/async_state_machine.h"
#include "engine/di/container.h"
#include "engine/widgets/selectable.h"
#include "ui/kit/effects.h"
#include "ui/screens_core/base_screen.h"

namespace lv {

/// Asks the state machine, without waiting, for the level groups of `roadmap`; dropped during a transition.
void RequestRoadmapLevelGroups(IAppStateService& states, const std::string& roadmap);

/// Invites the player to the Jungle roadmap. Play raises `OnPlayAction`, then asks for the Jungle's level groups;
/// back raises `OnClosed`. The popup never hides itself.
class JungleEventPopup final : public ABasePopup, public IJungleEventPopup {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override { injector.Get(_appStateService); }
    eng::Task<> InitializeAsync() override;
    [[nodiscard]] const eng::IObservable<>& OnClosed() const override { return _onClosed; }
    [[nodiscard]] const eng::IObservable<>& OnPlayAction() const override { return _onPlayAction; }

private:
    eng::Inject<IAppStateService> _appStateService;
    eng::Ref<eng::Button> _playButton;
    eng::Ref<eng::Button> _backButton;
    eng::Subject<> _onClosed;
    eng::Subject<> _onPlayAction;
};

/// The Jungle popup's twin for the Water roadmap, with a decoration that moves while it shows.
class WaterEventPopup final : public ABasePopup, public IWaterEventPopup {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override { injector.Get(_appStateService); }
    eng::Task<> InitializeAsync() override;
    eng::Task<> Show() override;
    /// Stops the decoration first; a finite move ends at its end point.
    eng::Task<> Hide() override;
    [[nodiscard]] const eng::IObservable<>& OnClosed() const override { return _onClosed; }
    [[nodiscard]] const eng::IObservable<>& OnPlayAction() const override { return _onPlayAction; }

private:
    eng::Inject<IAppStateService> _appStateService;
    eng::Ref<eng::Button> _playButton;
    eng::Ref<eng::Button> _backButton;
    eng::Ref<MoveToPointComponent> _waterAnimationComponent;
    eng::Subject<> _onClosed;
    eng::Subject<> _onPlayAction;
};

/// Invites the player to the Space roadmap: free play asks for its level groups, back raises `OnClosed`. A press
/// on the background does nothing.
class SpaceEventPopup final : public ABasePopup, public ISpaceEventPopup {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override { injector.Get(_appStateService); }
    eng::Task<> InitializeAsync() override;
    eng::Task<> Show() override;
    [[nodiscard]] const eng::IObservable<>& OnClosed() const override { return _onClosed; }

private:
    eng::Inject<IAppStateService> _appStateService;
    eng::Ref<eng::Button> _freePlayButton;
    eng::Ref<eng::Button> _backButton;
    eng::Subject<> _onClosed;
};

}  // namespace lv

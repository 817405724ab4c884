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

/// What the roadmap invitations share: play raises `OnPlayAction`, then asks for the roadmap's level groups; back
/// raises `OnClosed`. The popup never hides itself.
template <class Interface>
class ABaseEventPopup : public ABasePopup, public Interface {
public:
    void Describe(eng::Fields& fields) override {
        ABasePopup::Describe(fields);
        fields.Add("playButton", _playButton);
        fields.Add("backButton", _backButton);
    }
    void Inject(eng::Injector& injector) override { injector.Get(_appStateService); }
    eng::Task<> InitializeAsync() override {
        _playButton->OnClick()
            .Subscribe([this] {
                _onPlayAction.OnNext();
                RequestRoadmapLevelGroups(*_appStateService, Roadmap());
            })
            .AddTo(*this);
        _backButton->OnClick().Subscribe([this] { _onClosed.OnNext(); }).AddTo(*this);
        co_await ABasePopup::InitializeAsync();
    }
    [[nodiscard]] const eng::IObservable<>& OnClosed() const override { return _onClosed; }
    [[nodiscard]] const eng::IObservable<>& OnPlayAction() const override { return _onPlayAction; }

protected:
    /// The roadmap that play leads to.
    [[nodiscard]] virtual std::string Roadmap() const = 0;

private:
    eng::Inject<IAppStateService> _appStateService;
    eng::Ref<eng::Button> _playButton;
    eng::Ref<eng::Button> _backButton;
    eng::Subject<> _onClosed;
    eng::Subject<> _onPlayAction;
};

/// Invites the player to the Jungle roadmap.
class JungleEventPopup final : public ABaseEventPopup<IJungleEventPopup> {
protected:
    [[nodiscard]] std::string Roadmap() const override { return "Jungle"; }
};

/// The Jungle popup's twin for the Water roadmap, with a decoration that moves while it shows.
class WaterEventPopup final : public ABaseEventPopup<IWaterEventPopup> {
public:
    void Describe(eng::Fields& fields) override;
    eng::Task<> Show() override;
    /// Stops the decoration first; a finite move ends at its end point.
    eng::Task<> Hide() override;

protected:
    [[nodiscard]] std::string Roadmap() const override { return "Water"; }

private:
    eng::Ref<MoveToPointComponent> _waterAnimationComponent;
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

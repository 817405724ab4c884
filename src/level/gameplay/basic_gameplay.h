#pragma once

#include <optional>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/di/inject.h"
#include "engine/reactive/observable.h"
#include "engine/scene/component.h"
#include "level/core/level_context.h"
#include "meta/audio/music_service.h"

namespace eng {
class AudioSource;
class Container;
}  // namespace eng

namespace lv {

class IGameEventHandlerManager;
class ILevelHintService;
class IPlayer;
class IPlayerManager;
class MouseDrawing;
class PhysicalLine;
class SolutionHint;

/// Runs one game on one level: the player draws while ink lasts, the finished stroke falls, the cat must survive
/// the countdown, and a win earns one to three stars by the ink left. The single root component of a level scene.
///
/// Ink: each segment of the stroke fixed after the first one costs its length (three times that in hard mode) out of
/// the allowance, which is 3.2 times the length of the level's hidden solution line unless the level turns that
/// off. The extra point event that the capture raises at a release costs nothing.
class BasicGameplay final : public eng::Component, public IMainLevelContext {
public:
    enum class State { Init, PreGame, Game, GameLost, GameWon, Restart };

    /// Single-precision multiple of the solution line's length that the allowance is.
    static constexpr float kAllowancePerSolutionLength = 3.2f;
    static constexpr float kThreeStarsInk = 0.66f;
    static constexpr float kTwoStarsInk = 0.33f;
    static constexpr float kHardModeCost = 3;
    static constexpr float kLineMass = 50;

    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;
    void OnDestroy() override;

    /// Registers the level objects, measures the allowance, follows the capture and the cats and enters
    /// pre-game; completes before it returns.
    eng::Task<> Initialize() override;
    /// In pre-game, starts the sleeping cat's sound.
    eng::Task<> ShowAsync() override;
    /// Pauses the sleeping cat's sound.
    eng::Task<> HideAsync() override;
    /// Undoes a started game and enters pre-game again.
    void Restart() override;
    [[nodiscard]] const eng::IObservable<>& OnLose() const override { return _onLose; }
    [[nodiscard]] const eng::IObservable<>& OnWin() const override { return _onWin; }

    [[nodiscard]] const eng::IReadOnlyReactiveProperty<float>& DrawingResourceRemaining() const override {
        return _drawingResourceRemaining;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Stars() const override { return _stars; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Timer() const override { return _timer; }
    [[nodiscard]] const std::string& LevelMessage() const override { return _levelMessage; }
    void SetHardMode() override { _hardMode = true; }

    /// The stars a win earns with this much ink left: 3 from 0.66 on, 2 from 0.33 on, else 1.
    [[nodiscard]] static int StarsForInk(float remaining) {
        return remaining >= kThreeStarsInk ? 3 : remaining >= kTwoStarsInk ? 2 : 1;
    }
    [[nodiscard]] State CurrentState() const { return _state; }
    /// The stroke length that uses up all ink.
    [[nodiscard]] float DrawingResource() const { return _drawingResource.Value(); }

private:
    void RegisterLevelObjects();
    void CalculateDrawingResource();
    void OnPointAdded();
    void OnLineFinished();
    void OnDrawingResourceChanged(float remaining);
    void OnPlayerDead();

    void EnterState(State state);
    void EnterPreGame();
    void EnterGame();
    void EnterGameLost();
    void EnterGameWon();
    void EnterRestart();
    eng::Task<> VictoryCountdown(eng::CancellationToken cancellation);
    eng::Task<> LoseCountdown(eng::CancellationToken cancellation);
    void PlaySleepSound();
    void PauseSleepSound();

    // Authored
    eng::ReactiveProperty<float> _drawingResource{4};
    eng::ReactiveProperty<int> _survivalTime{7};
    int _loseTriggerTime = 3;
    std::string _levelMessage = "save_lunavessa";
    LevelMusicType _levelMusicType = LevelMusicType::Normal;
    bool _enableAutoCalculation = true;
    eng::Ref<MouseDrawing> _mouseDrawing;
    eng::Ref<PhysicalLine> _physicalLine;
    eng::Ref<SolutionHint> _solutionHint;
    eng::Ref<eng::AudioSource> _playerSleepSound;

    // From the scene's scope
    eng::Inject<ILevelHintService> _hintService;
    eng::Inject<IMusicService> _musicService;
    eng::Inject<IGameEventHandlerManager> _gameEventHandlerManager;
    eng::Inject<IPlayerManager> _playerManager;
    eng::Inject<eng::Container> _objectResolver;

    // Run time
    State _state = State::Init;
    eng::ReactiveProperty<int> _timer;
    eng::ReactiveProperty<float> _drawingResourceRemaining;
    eng::ReactiveProperty<int> _stars;
    eng::Subject<> _onWin;
    eng::Subject<> _onLose;
    bool _hardMode = false;
    bool _started = false;
    size_t _lastPointCount = 0;  // the stroke's length at the previous point event: a release adds no point
    std::optional<eng::CancellationSource> _victoryCountdownCancellation;
    std::optional<eng::CancellationSource> _loseCountdownCancellation;
};

}  // namespace lv

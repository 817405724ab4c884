/*
 * Runs a level as a state machine: EnterState stores the state and runs its entry action, and the
 * game's event handlers check the state before they change it. Initialize must come first, since
 * it registers the level objects, subscribes to the drawing, ink and player events and enters
 * PreGame. Drawing lowers the remaining ink, and a long enough stroke or empty ink starts the
 * game. A countdown then leads to GameWon unless a player's death leads to GameLost, whose own
 * countdown raises the lose event. Each countdown has its own cancellation source, through which a
 * restart or the object's destruction stops it.
 */
#include "level/gameplay/basic_gameplay.h"

#include "core/helpers/physics_helper.h"
#include "drawing/mouse_drawing.h"
#include "drawing/physical_line.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/di/container.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/spline_shape.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "level/core/level_object.h"
#include "level/core/player.h"
#include "level/gameplay/solution_hint.h"
#include "level/hints/level_hints.h"

namespace lv {

namespace {

// Fewer than two points give 0; the points (0,0), (3,0), (3,4) give 3 + 4 = 7.
float PathLength(const std::vector<eng::Vec2>& points) {
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        length += eng::Distance(points[i - 1], points[i]);
    }
    return length;
}

/// The length of the solution line: its spline baked into its edge collider, measured along the collider's points.
/// Empty, with the error logged, when the hint lacks either.
std::optional<float> MeasureSolutionLine(SolutionHint& hint) {
    auto shape = hint.GetComponent<eng::SplineShape>();
    if (!shape) {
        eng::LogError("Can't find SplineShape on Hint");
        return std::nullopt;
    }
    auto edge = hint.GetComponent<eng::EdgeCollider>();
    if (!edge) {
        eng::LogError("Can't find EdgeCollideron Hint");
        return std::nullopt;
    }
    // Baked before measuring, because the points read next are the collider's and may be older
    // than the spline.
    shape->BakeCollider();
    return PathLength(edge->Points());
}

}  // namespace

void BasicGameplay::Describe(eng::Fields& fields) {
    fields.Add("drawingResource", _drawingResource);
    fields.Add("survivalTime", _survivalTime);
    fields.Add("loseTriggerTime", _loseTriggerTime);
    fields.Add("levelMessage", _levelMessage);
    fields.Add("levelMusicType", _levelMusicType);
    fields.Add("enableAutoCalculation", _enableAutoCalculation);
    fields.Add("mouseDrawing", _mouseDrawing);
    fields.Add("physicalLine", _physicalLine);
    fields.Add("solutionHint", _solutionHint);
    fields.Add("playerSleepSound", _playerSleepSound);
}

void BasicGameplay::Inject(eng::Injector& injector) {
    injector.Get(_hintService);
    injector.Get(_musicService);
    injector.Get(_gameEventHandlerManager);
    injector.Get(_playerManager);
    injector.Get(_objectResolver);
}

void BasicGameplay::OnDestroy() {
    // The countdowns run as forgotten tasks that use this object, so they are cancelled before it
    // goes.
    if (_victoryCountdownCancellation) {
        _victoryCountdownCancellation->Cancel();
    }
    if (_loseCountdownCancellation) {
        _loseCountdownCancellation->Cancel();
    }
}

eng::Task<> BasicGameplay::Initialize() {
    _state = State::Init;
    // Done ahead of GameInitialize below, so that the handlers found are registered and injected
    // by the time it is broadcast.
    RegisterLevelObjects();
    _musicService->SetMusicType(_levelMusicType);
    if (_enableAutoCalculation) {
        CalculateDrawingResource();
    }
    _hintService->NeedsLevelDisplay()
        .Subscribe([this](const bool& show) {
            if (auto* hint = _solutionHint.Get()) {
                show ? hint->Show() : hint->Hide();
            }
        })
        .AddTo(*this);
    _mouseDrawing->OnPointAdded().Subscribe([this](const eng::Vec2&) { OnPointAdded(); }).AddTo(*this);
    _mouseDrawing->OnLineFinished().Subscribe([this] { OnLineFinished(); }).AddTo(*this);
    // The state is still Init here and the handler acts only in PreGame, so a value delivered on
    // subscription could not start the game.
    _drawingResourceRemaining.Subscribe([this](const float& remaining) { OnDrawingResourceChanged(remaining); })
        .AddTo(*this);
    _playerManager->OnPlayerDead().Subscribe([this](const eng::Ref<IPlayer>&) { OnPlayerDead(); }).AddTo(*this);
    _gameEventHandlerManager->GameInitialize();
    EnterState(State::PreGame);
    co_return;
}

eng::Task<> BasicGameplay::ShowAsync() {
    if (_state == State::PreGame) {
        PlaySleepSound();
    }
    return eng::CompletedTask();
}

eng::Task<> BasicGameplay::HideAsync() {
    PauseSleepSound();
    return eng::CompletedTask();
}

void BasicGameplay::Restart() {
    EnterState(State::Restart);
}

void BasicGameplay::RegisterLevelObjects() {
    auto* scene = Object().GetScene();
    if (scene == nullptr) {
        return;
    }
    for (auto& levelObject : scene->FindAll<LevelObject>()) {
        // The two casts are independent: an object that is both a handler and a player is
        // registered with both managers.
        if (auto handler = levelObject.As<IGameEventsHandler>()) {
            _gameEventHandlerManager->RegisterHandler(handler);
        }
        if (auto player = levelObject.As<IPlayer>()) {
            _playerManager->RegisterPlayer(player);
        }
        _objectResolver->InjectHierarchy(levelObject->Object());
    }
}

void BasicGameplay::CalculateDrawingResource() {
    auto* scene = Object().GetScene();
    auto hints = scene != nullptr ? scene->FindAll<SolutionHint>(true) : std::vector<eng::Ref<SolutionHint>>{};
    if (hints.empty()) {
        eng::LogError("Can't find Hint");
        return;
    }
    // Without a measured line the authored amount stays. A solution line of length 5 gives 5 * 3.2
    // = 16.
    if (auto length = MeasureSolutionLine(*hints.front())) {
        _drawingResource.SetValue(*length * kAllowancePerSolutionLength);
    }
}

void BasicGameplay::OnPointAdded() {
    const auto& points = _mouseDrawing->Points();
    size_t count = points.size();
    bool release = count == _lastPointCount;  // the event at a release fixes no point, and costs nothing
    // Updated ahead of the checks, so that the count stays current in the other states too.
    _lastPointCount = count;
    if (_state != State::PreGame || count < 4 || release) {
        return;
    }
    // The segment charged ends at the second-last point, not at the newest. With four points it
    // runs from index 1 to index 2, which is why the segment from 0 to 1 is free.
    float length = eng::Distance(points[count - 3], points[count - 2]);
    float cost = _hardMode ? length * kHardModeCost : length;
    // Remaining ink is a fraction of the allowance: with an allowance of 4, a segment of length 1
    // takes 0.25, or 0.75 in hard mode. The last segment can push the value below 0; at 0 or less
    // OnDrawingResourceChanged starts the game.
    _drawingResourceRemaining.SetValue(_drawingResourceRemaining.Value() - cost / _drawingResource.Value());
}

void BasicGameplay::OnLineFinished() {
    // A stroke of up to three points is dropped and starts no game. OnPointAdded charges from four
    // points on, so it has cost no ink.
    if (_mouseDrawing->Points().size() <= 3) {
        _physicalLine->Clear();
        return;
    }
    // When the ink runs out in mid-stroke, EnterGame deactivates the drawing, and a finish event
    // raised by that finds the state already at Game, so the game is not entered twice.
    if (_state == State::PreGame) {
        EnterState(State::Game);
    }
}

void BasicGameplay::OnDrawingResourceChanged(float remaining) {
    if (remaining <= 0 && _state == State::PreGame) {
        EnterState(State::Game);
    }
}

void BasicGameplay::OnPlayerDead() {
    // Only the first death in a running game counts: later hits find GameLost, and hits after a
    // win find GameWon.
    if (_state == State::Game) {
        EnterState(State::GameLost);
    }
}

void BasicGameplay::EnterState(State state) {
    // Stored first: the actions below raise events whose handlers must already see the new state.
    _state = state;
    switch (state) {
        case State::Init:
            break;
        case State::PreGame:
            EnterPreGame();
            break;
        case State::Game:
            EnterGame();
            break;
        case State::GameLost:
            EnterGameLost();
            break;
        case State::GameWon:
            EnterGameWon();
            break;
        case State::Restart:
            EnterRestart();
            break;
    }
}

void BasicGameplay::EnterPreGame() {
    _drawingResourceRemaining.SetValue(1);
    _stars.SetValue(0);
    _timer.SetValue(_survivalTime.Value());
    // The body is switched off before the line is cleared and moved back. The last game may have
    // left the line fallen and turned, and the next stroke needs an unshifted transform.
    PhysicsHelper::TurnOff(*_physicalLine->Rigidbody());
    _physicalLine->Clear();
    _physicalLine->GetTransform().SetPosition({});
    _physicalLine->GetTransform().SetRotation(0);
    _mouseDrawing->Activate();
}

void BasicGameplay::EnterGame() {
    PauseSleepSound();
    _mouseDrawing->Deactivate();  // a stroke in progress ends here, and the line is built from its fixed points
    _gameEventHandlerManager->GameStart();
    _victoryCountdownCancellation.emplace();
    auto body = _physicalLine->Rigidbody();
    PhysicsHelper::TurnOn(*body);
    body->SetMass(kLineMass);
    body->SetFreezeRotation(false);
    // EnterRestart reads this to tell whether there is a game to undo. It stays set, so later
    // restarts take that branch as well.
    _started = true;
    VictoryCountdown(_victoryCountdownCancellation->Token()).Forget();
}

void BasicGameplay::EnterGameLost() {
    // Stopped first, or the survival countdown could still reach 0 and declare a win while the
    // lose countdown runs.
    if (_victoryCountdownCancellation) {
        _victoryCountdownCancellation->Cancel();
    }
    _loseCountdownCancellation.emplace();
    _gameEventHandlerManager->GameFinish(false);
    LoseCountdown(_loseCountdownCancellation->Token()).Forget();
}

void BasicGameplay::EnterGameWon() {
    // Set before the win event, so that its listeners read the final count; 0.5 of the ink left
    // gives 2 stars.
    _stars.SetValue(StarsForInk(_drawingResourceRemaining.Value()));
    _gameEventHandlerManager->GameFinish(true);
    _onWin.OnNext();
}

void BasicGameplay::EnterRestart() {
    if (_started) {
        PlaySleepSound();
        // Both countdowns must end before PreGame resets the timer, or one still running would
        // carry on into the next round.
        if (_victoryCountdownCancellation) {
            _victoryCountdownCancellation->Cancel();
        }
        if (_loseCountdownCancellation) {
            _loseCountdownCancellation->Cancel();
        }
        _gameEventHandlerManager->Restart();
    }
    EnterState(State::PreGame);
}

eng::Task<> BasicGameplay::VictoryCountdown(eng::CancellationToken cancellation) {
    bool cancelled = false;
    try {
        // A survival time of 7 takes seven waits, with the timer going from 7 to 0; a time of 0 or
        // less wins without waiting.
        while (_timer.Value() > 0) {
            co_await eng::Delay(1, eng::TimeMode::Scaled, cancellation);
            _timer.SetValue(_timer.Value() - 1);
        }
    } catch (const eng::OperationCanceled&) {
        cancelled = true;
    }
    // Kept outside the try, so that an OperationCanceled thrown by the actions of the win is not
    // mistaken for a cancelled countdown.
    if (!cancelled) {
        EnterState(State::GameWon);
    }
}

eng::Task<> BasicGameplay::LoseCountdown(eng::CancellationToken cancellation) {
    bool cancelled = false;
    try {
        // A time of 0 or less raises the lose event without waiting; a cancelled countdown does
        // not raise it.
        for (int i = 0; i < _loseTriggerTime; ++i) {
            co_await eng::Delay(1, eng::TimeMode::Scaled, cancellation);
        }
    } catch (const eng::OperationCanceled&) {
        cancelled = true;
    }
    if (!cancelled) {
        _onLose.OnNext();
    }
}

void BasicGameplay::PlaySleepSound() {
    if (auto* sound = _playerSleepSound.Get()) {
        sound->Play();
    }
}

void BasicGameplay::PauseSleepSound() {
    if (auto* sound = _playerSleepSound.Get()) {
        sound->Pause();
    }
}

}  // namespace lv

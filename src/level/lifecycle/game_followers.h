#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "level/core/level_object.h"

namespace lv {

/// Solid ground until play starts: hides its object at game start and shows it again on restart. It keeps hearing
/// the game while hidden.
class DisableAfterGameStart final : public LevelObject, public IGameEventsHandler {
public:
    void OnGameInitialize() override {}
    void OnGameStart() override;
    void OnGameFinish(bool /*victory*/) override {}
    void OnGameRestart() override;
};

/// Appears when play starts: hidden from the level's set-up until game start, shown during play and after its end,
/// hidden again by a restart. The object must be active when the level initialises, or it is never found.
class EnableAfterGameStart final : public LevelObject, public IGameEventsHandler {
public:
    void OnGameInitialize() override;
    void OnGameStart() override;
    void OnGameFinish(bool /*victory*/) override {}
    void OnGameRestart() override;
};

/// A fragile obstacle: the first touch of anything, before, during or after play, hides every target (usually the
/// obstacle itself); only a restart shows them again.
class DisableOnHit final : public LevelObject, public IGameEventsHandler {
public:
    void Describe(eng::Fields& fields) override;
    void OnCollisionEnter(const eng::Collision& collision) override;

    void OnGameInitialize() override {}
    void OnGameStart() override {}
    void OnGameFinish(bool /*victory*/) override {}
    void OnGameRestart() override;

private:
    std::vector<eng::Ref<eng::GameObject>> _targets;
};

/// Sits at scale zero until play starts, then grows to its full size over `scaleTime`. A restart stops the growth
/// where it is and shrinks it to zero again.
class ScaleUpAfterGameStart final : public LevelObject, public IGameEventsHandler {
public:
    void Describe(eng::Fields& fields) override;
    void OnDestroy() override;

    void OnGameInitialize() override;
    void OnGameStart() override;
    void OnGameFinish(bool /*victory*/) override {}
    void OnGameRestart() override;

private:
    float _scaleTime = 1;  // seconds
    eng::Tween _scaleAnimation;
};

/// From game start until the restart, turns its object every frame so that its x axis points back along its last
/// movement (a trail behind a falling stone). A restart puts back the local pose it had when play started.
class RotateToMovementDirection final : public LevelObject, public IGameEventsHandler {
public:
    void Update() override;

    void OnGameInitialize() override {}
    void OnGameStart() override;
    void OnGameFinish(bool /*victory*/) override {}
    void OnGameRestart() override;

    [[nodiscard]] bool Active() const { return _active; }

private:
    eng::Vec2 _lastPos;
    eng::Vec2 _startPosition;  // local
    float _startRotation = 0;  // local, degrees
    bool _active = false;
};

}  // namespace lv

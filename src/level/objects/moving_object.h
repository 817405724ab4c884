#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "level/core/level_object.h"

namespace eng {
class BezierPath;
class Rigidbody;
}  // namespace eng

namespace lv {

/// Carries its target back and forth along the path on its own object, at `speed` units per second, from game
/// start until the restart (or all the time with `alwaysMoving`). A target with a body is moved kinematically, so
/// whatever rests on it rides along. A restart puts the target back where the game started.
class MovingObject final : public LevelObject, public IGameEventsHandler {
public:
    void Describe(eng::Fields& fields) override;
    void FixedUpdate() override;

    void OnGameInitialize() override;
    void OnGameStart() override;
    void OnGameFinish(bool victory) override;
    void OnGameRestart() override;

    [[nodiscard]] float CurrentDistance() const { return _currentDistance; }
    [[nodiscard]] bool MovingForth() const { return _movingForth; }

private:
    eng::Ref<eng::GameObject> _target;
    float _speed = 1;  // units per second along the path
    bool _movingForth = false;
    bool _alwaysMoving = false;
    eng::Ref<eng::BezierPath> _path;
    eng::Ref<eng::Rigidbody> _targetRigidbody;
    bool _activated = false;
    float _currentDistance = 0;
    eng::Vec2 _startPosition;
    float _startRotation = 0;  // degrees
    bool _startMovingForth = false;
};

}  // namespace lv

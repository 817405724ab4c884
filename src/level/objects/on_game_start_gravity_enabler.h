#pragma once

#include "engine/scene/ref.h"
#include "level/core/level_object.h"

namespace eng {
class Rigidbody;
}

namespace lv {

/// Holds its own body frozen until play starts, then lets it fall with `gravityScale` and throws it with an impulse
/// of `force` along `forceDirection` (in the object's space, so the object's turn and scale apply). A restart
/// freezes it again where the game started.
class OnGameStartGravityEnabler final : public LevelObject, public IGameEventsHandler {
public:
    void Describe(eng::Fields& fields) override;

    void OnGameInitialize() override;
    void OnGameStart() override;
    void OnGameFinish(bool victory) override;
    void OnGameRestart() override;

private:
    float _gravityScale = 1;
    float _force = 0;  // impulse
    eng::Vec2 _forceDirection;
    eng::Vec2 _startPosition;
    float _startRotation = 0;  // degrees
    eng::Ref<eng::Rigidbody> _rigidbody;
};

}  // namespace lv

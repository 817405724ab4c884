#pragma once

#include "core/helpers/random_help.h"
#include "engine/di/inject.h"
#include "engine/reactive/observable.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "level/core/enemy.h"
#include "level/core/level_object.h"
#include "level/core/player.h"

namespace eng {
class Joint;
class Rigidbody;
}  // namespace eng

namespace lv {

class RectArea;

/// Lives in a hole (`origin`): from game start it darts at a cat, shoves the cat or the drawn line it touches away
/// with an impulse and slides back toward the hole, then darts again. It never goes farther than `maxDistance` from
/// the hole, and turns back once nearer than the rest distance it had when the game initialised. Its body is
/// kinematic and its collider a trigger: it moves through the world and only pushes what it touches by its impulse.
/// At the finish it settles at its rest distance on its current bearing; a restart puts it back where it started.
/// With no cat in the level it stays idle.
class Eel final : public LevelObject, public IGameEventsHandler {
public:
    enum class State { Idle = 0, Attacking = 1, GoingBack = 2, Done = 3 };

    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider& other) override;

    void OnGameInitialize() override;
    void OnGameStart() override;
    void OnGameFinish(bool victory) override;
    void OnGameRestart() override;

    [[nodiscard]] State GetState() const { return _state; }
    [[nodiscard]] float RestDistance() const { return _minDistance; }

private:
    void SetState(State state);
    void MoveTowards(eng::Vec2 goal, float speed);

    eng::Inject<IPlayerManager> _playerManager;
    eng::Ref<eng::GameObject> _origin;
    float _attackSpeed = 4;  // units per second
    float _pushForce = 10;   // impulse
    float _goBackSpeed = 2;  // units per second
    float _maxDistance = 6;  // units from the hole
    eng::Ref<eng::GameObject> _headSprite;
    State _state = State::Idle;
    eng::Ref<eng::GameObject> _attackTarget;
    eng::Ref<eng::Rigidbody> _rigidBody;
    float _minDistance = 0;  // units from the hole at rest
    eng::Vec2 _startPosition;
    float _startRotation = 0;  // degrees
};

/// A fish spawned into a pool: it swims to a few random points of its area, then jumps at a cat. Landing on the cat
/// attacks it; landing on the drawn line bites into it through the joint on its own object and drags the line down
/// (and to the left now and then) for `biteTime`, then it lets go, falls back into the water and swims again. It
/// ignores the end of the game and lives until its spawner clears it. With `swimWhenSpawned` it starts swimming as
/// soon as it is placed; otherwise it waits for `SetSwimState`.
class Piranha final : public eng::Component, public IEnemy {
public:
    enum class State { Swimming = 0, Biting = 1, Falling = 2, Jumping = 3, Idle = 4 };

    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;
    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider& other) override;

    void OnInitialize() override;
    void OnGameFinish() override {}
    [[nodiscard]] const eng::IObservable<>& OnDestroyed() const override { return _onDestroyed; }

    /// Starts the swimming cycle, from any state.
    void SetSwimState() { SetState(State::Swimming); }
    [[nodiscard]] State CurrentState() const { return _state; }
    [[nodiscard]] eng::Vec2 SwimTarget() const { return _swimTarget; }
    [[nodiscard]] int SwimIterationsRemaining() const { return _swimIterationsRemaining; }

private:
    void SetState(State state);
    void FinalizeSwimIteration();
    void DisableJoint();

    FloatRange _swimSpeed;  // units per second
    IntRange _swimPoints;   // swim targets before a jump, the maximum excluded
    float _startJumpForce = 0;
    float _biteTime = 0;   // seconds
    float _biteForce = 0;  // impulse at each physics step of a bite
    float _minY = -5;      // a fall below this height ends in the water
    bool _swimWhenSpawned = false;
    eng::Ref<eng::Rigidbody> _rigidBody;
    eng::Ref<eng::Joint> _joint;
    State _state = State::Idle;
    eng::Ref<eng::GameObject> _playerTransform;
    float _speed = 0;
    int _swimIterationsRemaining = 0;
    eng::Vec2 _swimTarget;
    float _timer = 0;  // seconds of bite left
    eng::Subject<> _onDestroyed;
    eng::Inject<IPlayerManager> _playerManager;
    eng::Ref<RectArea> _swimArea;
    eng::Ref<eng::GameObject> _lastLineContact;
};

/// Turns the piranha's picture along its movement, mirrored while it moves left, and shows its open-mouthed look
/// while it jumps or bites. A bite holds the picture as it was.
class PiranhaGraphics final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Start() override;
    void Update() override;

private:
    void UpdateLooks();

    eng::Ref<Piranha> _piranha;
    eng::Ref<eng::GameObject> _spriteTransform;
    float _rotationSpeed = 360;  // degrees per second
    eng::Ref<eng::GameObject> _swim;
    eng::Ref<eng::GameObject> _attack;
    eng::Vec2 _lastPosition;
    float _yRotation = 0;  // degrees: 0 faces right, 180 is mirrored
    float _zRotation = 0;  // degrees
    float _zRotationTarget = 0;
};

/// Marks an object as a fish's water; nothing reads it.
class FishArea final : public eng::Component {};

}  // namespace lv

#pragma once

#include <string>

#include "core/helpers/random_help.h"
#include "engine/di/inject.h"
#include "engine/reactive/observable.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "level/core/enemy.h"
#include "level/core/player.h"

namespace eng {
class Rigidbody;
}

namespace lv {

/// The bee: a few random moves, each turned away from the cat by up to `randomMoveAngle`, then an attack straight at
/// a cat, over and over. It flies by setting its body's velocity at every physics step, so it shoves what stands in
/// its way (the drawn line among it) as hard as its mass lets it, and never passes through. Touching a cat during an
/// attack stings it; any collision ends the attack. At the game's end it flies home and switches itself off there.
class FlyingEnemy final : public eng::Component, public IEnemy {
public:
    enum class State { RandomMoving = 0, Attacking = 1, Fleeing = 2 };

    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;
    void FixedUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnTriggerEnter(eng::Collider& other) override;

    void OnInitialize() override;
    void OnGameFinish() override;
    [[nodiscard]] const eng::IObservable<>& OnDestroyed() const override { return _onDestoyed; }

    [[nodiscard]] State GetState() const { return _state; }
    [[nodiscard]] eng::Vec2 StartPoint() const { return _startPoint; }

private:
    void SetState(State state);
    void StateFinished();
    void SetRandomMoveDirection();
    [[nodiscard]] eng::Vec2 DirectionToTarget() const;

    eng::Inject<IPlayerManager> _playerManager;
    FloatRange _randomMoveTime;   // seconds
    FloatRange _attackTime;       // seconds
    float _baseSpeed = 0;         // units per second, of random moves and of the flight home
    float _attackSpeed = 0;       // units per second
    IntRange _randomMoves;        // random moves before each attack, the maximum excluded
    FloatRange _randomMoveAngle;  // degrees away from the direction to the cat
    State _state = State::RandomMoving;
    eng::Ref<eng::Rigidbody> _rigidBody;
    eng::Vec2 _randomMoveDirection;
    eng::Ref<eng::GameObject> _attackTarget;  // the chosen cat; none until the first attack, then kept
    float _stateTimeRemaining = 0;            // seconds
    int _randomMovesLeft = 0;
    eng::Vec2 _startPoint;
    eng::Subject<> _onDestoyed;
};

/// Faces the bee's picture the way it flies: the art faces left, so it is mirrored while the bee moves right.
class BeeGraphics final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Update() override;

private:
    eng::Ref<eng::Rigidbody> _rigidbody;
    eng::Ref<eng::GameObject> _spriteTransform;
    bool _rightDirection = false;
};

/// Leaves a copy of an effect where the bee was, each time it reports itself destroyed.
class FlyingEnemyDestructionEffect final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Start() override;

private:
    std::string _effect;  // content key of the effect's template
    eng::Ref<FlyingEnemy> _flyingEnemy;
    float _destructionTime = 2;  // seconds the effect's copy lives
};

}  // namespace lv

/*
 * Drives the bee with a timed state machine and keeps its picture and destruction effect in step
 * with it. `FixedUpdate` sets the velocity for the current state and counts down its time;
 * `StateFinished` chooses what follows and `SetState` prepares it. A collision during an attack
 * calls `StateFinished` early. `OnInitialize` has to come first, because the states work on the
 * body it fetches. The two helper components only observe: one reads the body's velocity, the
 * other subscribes to `OnDestroyed`.
 */
#include "level/enemies/flying_enemy.h"

#include <limits>

#include "core/helpers/math_help.h"
#include "engine/content/scene_loader.h"
#include "engine/di/container.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"

namespace lv {

using eng::Vec2;

void FlyingEnemy::Describe(eng::Fields& fields) {
    fields.Add("randomMoveTime", _randomMoveTime);
    fields.Add("attackTime", _attackTime);
    fields.Add("baseSpeed", _baseSpeed);
    fields.Add("attackSpeed", _attackSpeed);
    fields.Add("randomMoves", _randomMoves);
    fields.Add("randomMoveAngle", _randomMoveAngle);
}

void FlyingEnemy::Inject(eng::Injector& injector) {
    injector.Get(_playerManager);
}

void FlyingEnemy::OnInitialize() {
    _startPoint = GetTransform().Position();
    _rigidBody = GetComponent<eng::Rigidbody>();
    SetState(State::RandomMoving);
}

void FlyingEnemy::OnGameFinish() {
    SetState(State::Fleeing);
}

void FlyingEnemy::SetState(State state) {
    _state = state;
    switch (state) {
        case State::RandomMoving:
            _rigidBody->SetBodyType(eng::BodyType::Dynamic);
            // Counts the move begun here too. With 3, the timer runs out at 2 and 1 for new
            // directions and at 0 for the attack, so three moves are made; a draw of 0 still gives
            // one.
            _randomMovesLeft = _randomMoves.Randomized();
            SetRandomMoveDirection();
            _stateTimeRemaining = _randomMoveTime.Randomized();
            break;
        case State::Attacking:
            _rigidBody->SetBodyType(eng::BodyType::Dynamic);
            // `GetRandomPlayer` needs a registered cat. Without one the bee starts another round
            // of random moves, and the return keeps the time that the nested call has just set.
            if (_playerManager->GetPlayers().empty()) {
                SetState(State::RandomMoving);
                return;
            }
            _attackTarget = eng::Ref<eng::GameObject>::To(_playerManager->GetRandomPlayer()->GetTransform().Object());
            _stateTimeRemaining = _attackTime.Randomized();
            break;
        case State::Fleeing:
            _rigidBody->SetBodyType(eng::BodyType::Kinematic);
            // With its collider off, the bee meets nothing on the way home.
            if (auto collider = GetComponent<eng::Collider>()) {
                collider->SetEnabled(false);
            }
            _rigidBody->SetVelocity({});
            // Keeps the timer from ending the flight: one step is far too small to change a float
            // this large, so the countdown never gets near zero.
            _stateTimeRemaining = std::numeric_limits<float>::max();
            break;
    }
}

void FlyingEnemy::StateFinished() {
    switch (_state) {
        case State::RandomMoving:
            if (--_randomMovesLeft <= 0) {
                SetState(State::Attacking);
            } else {
                SetRandomMoveDirection();
                _stateTimeRemaining = _randomMoveTime.Randomized();
            }
            break;
        case State::Attacking:
            SetState(State::RandomMoving);
            break;
        case State::Fleeing:
            break;
    }
}

void FlyingEnemy::SetRandomMoveDirection() {
    auto& random = GetEngine().GetRandom();
    // Until a cat has been chosen there is no direction to turn from. This vector is not
    // normalised, so such a move may be slower or faster than `_baseSpeed`; (0.3, 0.4) flies at
    // half of it.
    if (!_attackTarget) {
        _randomMoveDirection = {random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
        return;
    }
    float angle = _randomMoveAngle.Randomized();
    bool clockwise = random.Range(0, 2) == 1;
    // Aimed once per move, so the bee holds this course even if the cat moves. An angle of 30
    // turns it 30 degrees to one side or the other of the straight line to the cat.
    _randomMoveDirection = MathHelp::RotateClockWise(DirectionToTarget(), clockwise ? angle : -angle);
}

Vec2 FlyingEnemy::DirectionToTarget() const {
    auto* target = _attackTarget.Get();
    if (target == nullptr) {
        // A zero direction makes an attack on a vanished cat hover in place until its time runs
        // out or something collides with the bee.
        return {};
    }
    return (target->GetTransform().Position() - _rigidBody->Position()).Normalized();
}

void FlyingEnemy::FixedUpdate() {
    if (!_rigidBody) {
        return;  // not placed by a spawner yet
    }
    float step = GetEngine().GetTime().FixedDeltaTime();
    switch (_state) {
        case State::Fleeing: {
            Vec2 position = _rigidBody->Position();
            Vec2 toHome = _startPoint - position;
            // The distance covered in one step; the bee switches itself off once no more than that
            // is left, and the clamp below prevents overshooting.
            float reach = _baseSpeed * step;
            Vec2 next = toHome.Length() <= reach ? _startPoint : position + toHome.Normalized() * reach;
            if (eng::Distance(next, _startPoint) <= reach) {
                Object().SetActive(false);
            }
            _rigidBody->MovePosition(next);
            break;
        }
        case State::Attacking:
            // Recomputed at every step, so an attack follows a moving cat, unlike a random move.
            _rigidBody->SetVelocity(DirectionToTarget() * _attackSpeed);
            break;
        case State::RandomMoving:
            _rigidBody->SetVelocity(_randomMoveDirection * _baseSpeed);
            break;
    }
    // Comes after the velocity is set, so a direction chosen by `StateFinished` takes effect at
    // the next step.
    _stateTimeRemaining -= step;
    if (_stateTimeRemaining <= 0) {
        StateFinished();
    }
}

void FlyingEnemy::OnCollisionEnter(const eng::Collision& collision) {
    if (_state != State::Attacking) {
        return;
    }
    if (collision.CompareOtherTag("Player")) {
        if (auto player = collision.OtherObject().GetComponent<IPlayer>()) {
            player->Attack();
        }
    }
    // Reached for whatever was hit, cat or not: the bee goes back to a full new round of random
    // moves, and so cannot sting again before its next attack.
    StateFinished();
}

void FlyingEnemy::OnTriggerEnter(eng::Collider& other) {
    // Checked in every state; the bee only reports it and carries on until its listener removes
    // it.
    if (other.Object().CompareTag("Damage")) {
        _onDestoyed.OnNext();
    }
}

void BeeGraphics::Describe(eng::Fields& fields) {
    fields.Add("rigidbody", _rigidbody);
    fields.Add("spriteTransform", _spriteTransform);
}

void BeeGraphics::Update() {
    float horizontal = _rigidbody->Velocity().x;
    auto& sprite = _spriteTransform->GetTransform();
    // Writes the scale only when the direction changes. Zero speed counts as right, so a bee
    // hovering from the start is mirrored: a scale of 0.5 becomes -0.5.
    if (horizontal >= 0 && !_rightDirection) {
        sprite.SetRotation(0);
        sprite.SetLocalScale({-std::abs(sprite.LocalScale().x), sprite.LocalScale().y});  // a half turn: a mirror
        _rightDirection = true;
    } else if (horizontal < 0 && _rightDirection) {
        sprite.SetRotation(0);
        sprite.SetLocalScale({std::abs(sprite.LocalScale().x), sprite.LocalScale().y});
        _rightDirection = false;
    }
}

void FlyingEnemyDestructionEffect::Describe(eng::Fields& fields) {
    fields.ContentKey("effect", _effect);
    fields.Add("flyingEnemy", _flyingEnemy);
    fields.Add("destructionTime", _destructionTime);
}

void FlyingEnemyDestructionEffect::Start() {
    _flyingEnemy->OnDestroyed()
        .Subscribe([this] {
            auto& world = GetEngine().GetWorld();
            // Placed in the scene and not under the bee, so the copy can outlive it. The position
            // is read during the notification, while the bee still has one.
            auto copy = GetEngine().GetModule<eng::SceneLoader>().Instantiate(_effect, *Object().GetScene());
            copy->GetTransform().SetPosition(GetTransform().Position());
            world.Destroy(*copy, static_cast<double>(_destructionTime));
        })
        .AddTo(*this);
}

}  // namespace lv

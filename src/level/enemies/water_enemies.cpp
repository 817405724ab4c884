/*
 * Two water enemies run as state machines stepped in FixedUpdate, where time is counted and bodies
 * are moved, while trigger and collision callbacks end a dart, a jump or a fall. In both, SetState
 * does the work of entering a state and may settle on another one than was asked for when no cat
 * is present. The graphics component only reads the fish's state and its own movement, once per
 * frame, and never steers the fish.
 */
#include "level/enemies/water_enemies.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "core/helpers/math_help.h"
#include "engine/di/container.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"
#include "level/objects/random_area.h"

namespace lv {

using eng::Vec2;

namespace {

/// `from` moved toward `to` by at most `reach`, landing on `to` when it is nearer.
Vec2 StepTowards(Vec2 from, Vec2 to, float reach) {
    Vec2 toGoal = to - from;
    float distance = toGoal.Length();
    // The landing case also covers a distance of 0, which would otherwise be divided by. From (0,
    // 0) to (3, 4) with a reach of 1, the distance is 5 and the result (0.6, 0.8).
    return distance <= reach ? to : from + toGoal * (reach / distance);
}

float WrapAngle(float degrees) {
    // fmod keeps the sign of its input, so negative results are lifted by a full turn: -90 becomes
    // 270, and 450 becomes 90.
    float wrapped = std::fmod(degrees, 360.f);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

/// Mirrors the object upside down when `mirroredY` (a half turn about its x axis), otherwise shows it as drawn.
void SetMirrored(eng::GameObject& object, bool mirroredY) {
    auto& transform = object.GetTransform();
    Vec2 scale = transform.LocalScale();
    transform.SetLocalRotation(0);
    // The sign is set on the absolute value because this runs every frame; plain negation would
    // flip the picture back and forth.
    transform.SetLocalScale({scale.x, mirroredY ? -std::abs(scale.y) : std::abs(scale.y)});
}

}  // namespace

void Eel::Describe(eng::Fields& fields) {
    fields.Add("origin", _origin);
    fields.Add("attackSpeed", _attackSpeed);
    fields.Add("pushForce", _pushForce);
    fields.Add("goBackSpeed", _goBackSpeed);
    fields.Add("maxDistance", _maxDistance);
    fields.Add("headSprite", _headSprite);
}

void Eel::Inject(eng::Injector& injector) {
    injector.Get(_playerManager);
}

void Eel::OnGameInitialize() {
    // The rest distance is taken from the authored placement, so the eel must still stand there
    // when this runs.
    _minDistance = eng::Distance(GetTransform().Position(), _origin->GetTransform().Position());
    _rigidBody = GetComponent<eng::Rigidbody>();
    _startPosition = GetTransform().Position();
    _startRotation = GetTransform().Rotation();
    SetState(State::Idle);
}

void Eel::OnGameStart() {
    SetState(State::Attacking);
}

void Eel::OnGameFinish(bool /*victory*/) {
    SetState(State::Done);
}

void Eel::OnGameRestart() {
    SetState(State::Idle);
    if (_rigidBody) {
        _rigidBody->SetVelocity({});
        _rigidBody->SetPosition(_startPosition);
        _rigidBody->SetRotation(_startRotation);
    } else {
        GetTransform().SetPosition(_startPosition);
        GetTransform().SetRotation(_startRotation);
    }
}

// Each entry into Attacking draws a new random cat, so successive darts may have different
// targets. Idle is not left by FixedUpdate, so an eel that found no cat waits for the next game
// event.
void Eel::SetState(State state) {
    if (state == State::Attacking) {
        if (!_playerManager || _playerManager->GetPlayers().empty()) {
            state = State::Idle;  // nothing to dart at
        } else {
            _attackTarget = eng::Ref<eng::GameObject>::To(_playerManager->GetRandomPlayer()->GetTransform().Object());
        }
    }
    if (state == State::Idle && _rigidBody) {
        _rigidBody->SetVelocity({});
    }
    _state = state;
}

void Eel::OnTriggerEnter(eng::Collider& other) {
    // Only a dart can shove, and the first contact ends it, so one dart gives at most one push.
    if (_state != State::Attacking) {
        return;
    }
    auto& object = other.Object();
    if (!object.CompareTag("Player") && !object.CompareTag("Line")) {
        return;
    }
    // A touched object without a body gets no push, but still turns the eel back.
    if (auto body = object.GetComponent<eng::Rigidbody>(); body && _rigidBody) {
        body->AddImpulse((body->Position() - _rigidBody->Position()).Normalized() * _pushForce);
    }
    SetState(State::GoingBack);
}

void Eel::Update() {
    if (_headSprite) {
        SetMirrored(*_headSprite, GetTransform().LocalPosition().x >= 0);
    }
}

void Eel::MoveTowards(Vec2 goal, float speed) {
    Vec2 position = _rigidBody->Position();
    // Speed is per second, so a speed of 4 with a 0.02 s step reaches 0.08 units.
    float reach = speed * GetEngine().GetTime().FixedDeltaTime();
    _rigidBody->MovePosition(StepTowards(position, goal, reach));
    // The rotation follows the direction to the hole, not to the goal, so the eel slides back
    // without turning round.
    _rigidBody->MoveRotation(MathHelp::RotationTo2D(_origin->GetTransform().Position() - position));
}

void Eel::FixedUpdate() {
    if (!_rigidBody || _state == State::Idle) {
        return;
    }
    Vec2 hole = _origin->GetTransform().Position();
    float distance = eng::Distance(_rigidBody->Position(), hole);
    switch (_state) {
        case State::Attacking:
            // A vanished target ends the dart just as the distance limit does, so the code below
            // always has a target to follow.
            if (distance > _maxDistance || !_attackTarget) {
                SetState(State::GoingBack);
                return;
            }
            MoveTowards(_attackTarget->GetTransform().Position(), _attackSpeed);
            break;
        case State::GoingBack:
            // The slide aims at the hole itself, so a rest distance above 0 is really crossed and
            // this strict comparison comes true.
            if (distance < _minDistance) {
                SetState(State::Attacking);
                return;
            }
            MoveTowards(hole, _goBackSpeed);
            break;
        case State::Done:
            // Projects the eel's bearing onto the rest circle: with the hole at (0, 0), the eel at
            // (3, 4) and a rest distance of 2, the goal is (1.2, 1.6). An eel inside the circle
            // moves outward.
            MoveTowards(hole + (_rigidBody->Position() - hole).Normalized() * _minDistance, _goBackSpeed);
            break;
        case State::Idle:
            break;
    }
}

void Piranha::Describe(eng::Fields& fields) {
    fields.Add("swimSpeed", _swimSpeed);
    fields.Add("swimPoints", _swimPoints);
    fields.Add("startJumpForce", _startJumpForce);
    fields.Add("biteTime", _biteTime);
    fields.Add("biteForce", _biteForce);
    fields.Add("minY", _minY);
    fields.Add("swimWhenSpawned", _swimWhenSpawned);
    fields.Add("swimArea", _swimArea);
}

void Piranha::Inject(eng::Injector& injector) {
    injector.Get(_playerManager);
}

// Must run before SetSwimState is called, because entering Swimming uses the body without a check.
void Piranha::OnInitialize() {
    _rigidBody = GetComponent<eng::Rigidbody>();
    _joint = GetComponent<eng::Joint>();
    DisableJoint();  // a joint without a connected body would pin the fish to the world
    SetState(State::Idle);
    if (_swimWhenSpawned) {
        SetSwimState();
    }
}

void Piranha::DisableJoint() {
    if (_joint) {
        _joint->SetEnabled(false);
    }
}

// The state is stored only after its entry work. A jump with no cat to aim at enters Swimming
// through a nested call and returns at once, so the outer call cannot overwrite that state.
void Piranha::SetState(State state) {
    switch (state) {
        case State::Swimming:
            DisableJoint();
            _swimIterationsRemaining = _swimPoints.Randomized();
            _speed = _swimSpeed.Randomized();
            _swimTarget = _swimArea->GetRandomPoint();
            // Swimming is steered by MovePosition alone, so gravity and the speed left from a jump
            // or fall are cleared.
            _rigidBody->SetGravityScale(0);
            _rigidBody->SetVelocity({});
            break;
        case State::Biting:
            _timer = _biteTime;
            if (_joint) {
                auto body =
                    _lastLineContact ? _lastLineContact->GetComponent<eng::Rigidbody>() : eng::Ref<eng::Rigidbody>();
                _joint->SetConnectedBody(body);
                _joint->SetEnabled(static_cast<bool>(body));  // without the line's body there is nothing to hold
            }
            break;
        case State::Falling:
            // The joint is switched off before its body is cleared, so it is never active without
            // one. Gravity still has the scale of 1 set by the jump.
            DisableJoint();
            if (_joint) {
                _joint->SetConnectedBody({});
            }
            break;
        case State::Jumping: {
            if (_playerManager->GetPlayers().empty()) {
                SetState(State::Swimming);
                return;
            }
            DisableJoint();
            _playerTransform =
                eng::Ref<eng::GameObject>::To(_playerManager->GetRandomPlayer()->GetTransform().Object());
            _speed = _startJumpForce;
            _rigidBody->SetGravityScale(1);
            Vec2 toCat = (_playerTransform->GetTransform().Position() - _rigidBody->Position()).Normalized();
            // The direction is a unit vector, so a near cat and a far one are jumped at with the
            // same impulse.
            _rigidBody->AddImpulse(toCat * _startJumpForce);
            break;
        }
        case State::Idle:
            break;
    }
    _state = state;
}

void Piranha::FinalizeSwimIteration() {
    // The target chosen on entering Swimming counts as the first: a count of 3 goes 2, 1, 0 and
    // jumps after three targets. Counts of 0 and 1 both jump after one.
    if (--_swimIterationsRemaining <= 0) {
        SetState(State::Jumping);
        return;
    }
    _speed = _swimSpeed.Randomized();
    _swimTarget = _swimArea->GetRandomPoint();
}

void Piranha::FixedUpdate() {
    if (!_rigidBody) {
        return;  // not placed by a spawner yet
    }
    float step = GetEngine().GetTime().FixedDeltaTime();
    switch (_state) {
        case State::Swimming: {
            Vec2 next = StepTowards(_rigidBody->Position(), _swimTarget, _speed * step);
            _rigidBody->MovePosition(next);
            // StepTowards returns the target itself once it is in reach, so the difference becomes
            // exactly zero and this tiny threshold suffices.
            if ((next - _swimTarget).SquaredLength() < std::numeric_limits<float>::min()) {
                FinalizeSwimIteration();
            }
            break;
        }
        case State::Biting: {
            _timer -= step;
            int side = GetEngine().GetRandom().Range(-1, 1);  // -1 or 0: down and to the left, or straight down
            _rigidBody->AddImpulse({_biteForce * static_cast<float>(side), -_biteForce});
            if (_timer < 0) {
                SetState(State::Falling);
            }
            break;
        }
        case State::Falling:
            // Ends the fall of a fish that has met no water trigger on its way down.
            if (_rigidBody->Position().y < _minY) {
                SetState(State::Swimming);
            }
            break;
        case State::Jumping:
        case State::Idle:
            break;
    }
}

void Piranha::OnCollisionEnter(const eng::Collision& collision) {
    if (_state != State::Jumping) {
        return;
    }
    if (collision.CompareOtherTag("Line")) {
        // Stored before the state change, because entering Biting reads it to find the body to
        // hold.
        _lastLineContact = eng::Ref<eng::GameObject>::To(collision.OtherObject());
        SetState(State::Biting);
    } else if (collision.CompareOtherTag("Player")) {
        if (auto player = collision.OtherObject().GetComponent<IPlayer>()) {
            player->Attack();
        }
        SetState(State::Swimming);
    }
}

void Piranha::OnTriggerEnter(eng::Collider& other) {
    // Water touched during a jump is ignored, so leaving the pool does not cut the jump short.
    if (_state == State::Falling && other.Object().CompareTag("Water")) {
        SetState(State::Swimming);
    }
}

void PiranhaGraphics::Describe(eng::Fields& fields) {
    fields.Add("piranha", _piranha);
    fields.Add("spriteTransform", _spriteTransform);
    fields.Add("rotationSpeed", _rotationSpeed);
    fields.Add("swim", _swim);
    fields.Add("attack", _attack);
}

void PiranhaGraphics::Start() {
    // Without this, the first frame would measure movement from the default position and turn the
    // picture by it.
    _lastPosition = GetTransform().Position();
}

void PiranhaGraphics::UpdateLooks() {
    auto state = _piranha->CurrentState();
    bool attacking = state == Piranha::State::Biting || state == Piranha::State::Jumping;
    // Both pictures are switched only when they differ from the wanted look, so SetActive is not
    // called every frame.
    if (_attack->ActiveSelf() != attacking) {
        _attack->SetActive(attacking);
    }
    if (_swim->ActiveSelf() == attacking) {
        _swim->SetActive(!attacking);
    }
}

void PiranhaGraphics::Update() {
    UpdateLooks();
    if (_piranha->CurrentState() == Piranha::State::Biting) {
        return;
    }
    Vec2 position = GetTransform().Position();
    Vec2 moved = position - _lastPosition;
    // Standing still keeps the last heading; an angle taken from zero movement would level the
    // picture.
    if (moved.x == 0 && moved.y == 0) {
        return;
    }
    if (moved.x > 0) {
        _yRotation = 0;
    } else if (moved.x < 0) {
        _yRotation = 180;
    }
    // The absolute x keeps the tilt within a quarter turn up or down and leaves left and right to
    // the mirror: a move of (-1, 1) gives 45 degrees, mirrored.
    _zRotationTarget = WrapAngle(std::atan2(moved.y, std::abs(moved.x)) * 180 / std::numbers::pi_v<float>);
    // Picks the shorter way round: from 350 to 10 is +20, and from 10 to 350 is 340, reduced to
    // -20.
    float difference = WrapAngle(_zRotationTarget - _zRotation);
    if (difference > 180) {
        difference -= 360;
    }
    float allowed = _rotationSpeed * GetEngine().GetTime().DeltaTime();
    // At 360 degrees per second and a 0.02 s frame, 7.2 degrees are allowed, so a turn of 20 takes
    // three frames and the last lands exactly on the target.
    _zRotation =
        std::abs(difference) < allowed ? _zRotationTarget : WrapAngle(_zRotation + std::copysign(allowed, difference));
    // A half turn about the vertical axis after the tilt is a mirror with the tilt reversed.
    auto& sprite = _spriteTransform->GetTransform();
    bool mirrored = _yRotation == 180;
    Vec2 scale = sprite.LocalScale();
    sprite.SetLocalScale({mirrored ? -std::abs(scale.x) : std::abs(scale.x), scale.y});
    sprite.SetLocalRotation(mirrored ? -_zRotation : _zRotation);
    _lastPosition = position;
}

}  // namespace lv

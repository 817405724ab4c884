/*
 * Runs the bat as a state machine and tunes it when it is spawned. `OnInitialize` records the
 * start point and begins the descent, a collision then chooses between grabbing the line and
 * flying home, and `FixedUpdate` advances the state that holds. The work of entering a state sits
 * in `SetState`, so writing `_state` elsewhere would leave body, collider and line set up for the
 * previous one. `BatSpawnerSetup` listens to the spawner beside it and gives each new bat its
 * speeds and facing.
 */
#include "level/enemies/bat_enemy.h"

#include "level/core/line_carrier.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/device/haptics.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"
#include "level/core/player.h"
#include "level/enemies/lava_marker.h"
#include "level/enemies/object_spawner.h"

namespace lv {

using eng::Vec2;

void BatEnemy::Describe(eng::Fields& fields) {
    fields.Add("descendSpeed", _descendSpeed);
    fields.Add("ascendSpeed", _ascendSpeed);
}

void BatEnemy::OnInitialize() {
    _rigidBody = GetComponent<eng::Rigidbody>();
    _collider = GetComponent<eng::Collider>();
    _startPoint = GetTransform().Position();
    SetState(State::Descending);
}

void BatEnemy::OnGameFinish() {
    SetState(State::Fleeing);
}

// Grabbing and ReachedHome both dereference `_line`, so it has to be set before either is entered;
// ReachedHome is entered only from Grabbing.
void BatEnemy::SetState(State state) {
    _state = state;
    switch (state) {
        case State::Descending:
            LineCarrier::Descend(*_rigidBody, *_collider, _descendSpeed);
            break;
        case State::Fleeing:
            Flee();
            break;
        case State::Grabbing:
            LineCarrier::RideOnLine(Object(), *_rigidBody, *_collider, *_line);
            LineCarrier::Lift(*_line, _ascendSpeed);
            break;
        case State::ReachedHome:
            LineCarrier::RideOnLine(Object(), *_rigidBody, *_collider, *_line);
            LineCarrier::Hold(*_line);
            break;
        case State::Idle:
            break;
    }
}

void BatEnemy::Flee() {
    // Read before `Withdraw`, which turns simulation back on and so wipes out the only sign that
    // the bat was riding the line.
    bool wasCarried = !_rigidBody->Simulated();
    LineCarrier::Withdraw(*_rigidBody, *_collider);
    if (wasCarried) {
        _rigidBody->SetPosition(GetTransform().Position());  // the line carried it while its body was out of play
    }
}

void BatEnemy::FixedUpdate() {
    if (!_rigidBody) {
        return;  // not placed by a spawner yet
    }
    switch (_state) {
        case State::Grabbing:
            // Measured on the transform, not the body: the bat's body is out of the simulation
            // here, and its transform moves as a child of the line.
            if (GetTransform().Position().y >= _startPoint.y) {
                SetState(State::ReachedHome);
            } else {
                // Set again at each step so that gravity and contacts cannot build up a change in
                // the lifting speed.
                _line->SetVelocity({0, _ascendSpeed});
            }
            break;
        case State::Fleeing: {
            Vec2 position = _rigidBody->Position();
            Vec2 toHome = _startPoint - position;
            // The longest move of one step. At speed 3 and a step of 0.02 s it is 0.06: from 0.1
            // away the bat moves 0.06, the 0.04 left is within one step, and it switches off now.
            // The clamp to `_startPoint` keeps it from overshooting and swinging back and forth.
            float reach = _descendSpeed * GetEngine().GetTime().FixedDeltaTime();
            Vec2 next = toHome.Length() <= reach ? _startPoint : position + toHome.Normalized() * reach;
            if (eng::Distance(next, _startPoint) <= reach) {
                Object().SetActive(false);
            }
            _rigidBody->MovePosition(next);
            break;
        }
        case State::Descending:
            _rigidBody->SetVelocity({0, -_descendSpeed});
            break;
        case State::ReachedHome:
        case State::Idle:
            break;
    }
}

void BatEnemy::OnCollisionEnter(const eng::Collision& collision) {
    auto* other = collision.other.Get();
    eng::LogDebug("Bat touched {}", other != nullptr ? other->Object().Name() : std::string("(gone)"));
    // Only the first contact of a descent counts, since each branch below leaves Descending. A bat
    // on its way home or holding the line cannot bite.
    if (_state != State::Descending) {
        return;
    }
    if (collision.CompareOtherTag("Player")) {
        if (auto player = collision.OtherObject().GetComponent<IPlayer>()) {
            player->Attack();
        }
        if (auto* haptics = GetEngine().FindModule<eng::Haptics>()) {
            haptics->LightImpact();
        }
        SetState(State::Fleeing);
    } else if (collision.CompareOtherTag("Line") && collision.OtherObject().GetComponent<eng::Rigidbody>()) {
        // Stored first because entering Grabbing uses it at once. A "Line" object without a
        // rigidbody fails the condition above and sends the bat home instead.
        _line = collision.OtherObject().GetComponent<eng::Rigidbody>();
        SetState(State::Grabbing);
    } else {
        SetState(State::Fleeing);
    }
}

void BatEnemy::OnTriggerEnter(eng::Collider& other) {
    eng::LogDebug("Bat entered {}", other.Object().Name());
    // Holds in every state and changes none; removing the bat is left to whoever listens.
    if (other.Object().CompareTag("Water") || other.GetComponent<LavaMarker>()) {
        _onDestroyed.OnNext();
    }
}

void BatSpawnerSetup::Describe(eng::Fields& fields) {
    fields.Add("leftDirection", _leftDirection);
    fields.Add("descendTime", _descendTime);
    fields.Add("ascendTime", _ascendTime);
    fields.Add("estimatedDistance", _estimatedDistance);
}

void BatSpawnerSetup::Awake() {
    _spawner = GetComponent<ObjectSpawner>();
    if (!_spawner) {
        eng::LogError("BatSpawnerSetup on {} has no ObjectSpawner beside it", Object().Name());
        return;
    }
    _spawner->OnSpawned()
        .Subscribe([this](const eng::Ref<eng::GameObject>& spawned) { SpawnHandler(spawned); })
        .AddTo(*this);
}

void BatSpawnerSetup::OnEnable() {
    FaceAuthoredWay();
}

void BatSpawnerSetup::FaceAuthoredWay() {
    // A half turn about the vertical axis is a mirror of x.
    auto& transform = GetTransform();
    Vec2 scale = transform.LocalScale();
    // Taking the absolute value first makes this repeatable on every enable: with `_leftDirection`
    // false, a scale of 2 becomes -2 and stays -2 the next time.
    float x = _leftDirection ? std::abs(scale.x) : -std::abs(scale.x);
    transform.SetLocalRotation(0);
    transform.SetLocalScale({x, scale.y});
}

void BatSpawnerSetup::SpawnHandler(const eng::Ref<eng::GameObject>& spawned) {
    auto bat = spawned->GetComponent<BatEnemy>();
    if (!bat) {
        return;
    }
    auto circle = spawned->GetComponent<eng::CircleCollider>();
    float radius = circle ? circle->Radius() : 0;
    // The radius comes off because the bat's edge, not its centre, makes the contact. With the
    // default distance 10 and times 2 and 3, a radius of 0.5 gives 9.5 / 2 = 4.75 down and 9.5 /
    // 3, about 3.17, up. Both times must be above zero.
    bat->SetDescendSpeed((_estimatedDistance - radius) / _descendTime);
    bat->SetAscendSpeed((_estimatedDistance - radius) / _ascendTime);
    auto& transform = spawned->GetTransform();
    // World scales are compared because a parent may already mirror the bat; flipping it
    // regardless would then turn it the wrong way.
    bool mirrored = transform.LossyScale().x < 0;
    bool setupMirrored = GetTransform().LossyScale().x < 0;
    if (mirrored != setupMirrored) {
        Vec2 scale = transform.LocalScale();
        transform.SetLocalScale({-scale.x, scale.y});
    }
    transform.SetRotation(GetTransform().Rotation());
}

}  // namespace lv

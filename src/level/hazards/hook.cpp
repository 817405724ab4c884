/*
 * Moves a hook through its states: it descends, reacts to the first collision on the way down,
 * then either hauls the caught line up to its start height or flees home. Game events and
 * collisions choose the state, SetState runs the entry action once, and FixedUpdate keeps the
 * motion going. OnGameInitialize must run first, since the later states use the body, collider and
 * parent it records.
 */
#include "level/hazards/hook.h"

#include "level/core/line_carrier.h"

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "level/core/player.h"

namespace lv {

using eng::Vec2;

void Hook::Describe(eng::Fields& fields) {
    fields.Add("descendSpeed", _descendSpeed);
    fields.Add("ascendSpeed", _ascendSpeed);
}

void Hook::OnGameInitialize() {
    _rigidBody = GetComponent<eng::Rigidbody>();
    _collider = GetComponent<eng::Collider>();
    auto* parent = Object().Parent();
    _startParent = parent != nullptr ? eng::Ref<eng::GameObject>::To(*parent) : eng::Ref<eng::GameObject>();
    _startSiblingIndex = Object().SiblingIndex();
    SetState(State::Idle);
}

void Hook::OnGameStart() {
    SetState(State::Descending);
    // This position is home for the round: a lift ends at its height, and a fleeing hook returns
    // to it.
    _startPoint = GetTransform().Position();
}

void Hook::OnGameFinish(bool /*victory*/) {
    // A hook on its way carries on: the end of the game does not call it home.
}

void Hook::OnGameRestart() {
    // Idle first puts the hook back under its start parent, which it may have left to ride on a
    // line; position and velocities are reset after that.
    SetState(State::Idle);
    GetTransform().SetPosition(_startPoint);
    GetTransform().SetZ(0);
    _rigidBody->SetVelocity({});
    _rigidBody->SetAngularVelocity(0);
}

// Grabbing and ReachedHome dereference _line, so it must be set before either is entered.
void Hook::SetState(State state) {
    _state = state;
    switch (state) {
        case State::Descending:
            ReturnToStartParent();
            LineCarrier::Descend(*_rigidBody, *_collider, _descendSpeed);
            break;
        case State::Fleeing:
            ReturnToStartParent();
            LineCarrier::Withdraw(*_rigidBody, *_collider);  // on its way home it meets nothing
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
            ReturnToStartParent();
            break;
        case State::NotInitialized:
            break;
    }
}

/// Back under its start parent at its authored place: the order of siblings decides what a search meets first.
void Hook::ReturnToStartParent() {
    if (Object().Parent() == _startParent.Get()) {
        return;
    }
    // The parent comes first, because the sibling index counts among that parent's children.
    Object().SetParent(_startParent.Get(), true);
    Object().SetSiblingIndex(_startSiblingIndex);
}

void Hook::FixedUpdate() {
    switch (_state) {
        case State::Grabbing:
            if (GetTransform().Position().y >= _startPoint.y) {
                SetState(State::ReachedHome);
            } else {
                // Set again at each physics step, so that other influences on the line cannot slow
                // the lift for long.
                _line->SetVelocity({0, _ascendSpeed});
            }
            break;
        case State::Fleeing:
            MoveHome();
            break;
        case State::Descending:
            _rigidBody->SetVelocity({0, -_descendSpeed});
            break;
        default:
            break;
    }
}

void Hook::MoveHome() {
    Vec2 position = _rigidBody->Position();
    Vec2 toHome = _startPoint - position;
    float reach = _descendSpeed * GetEngine().GetTime().FixedDeltaTime();
    // The last step lands on home instead of overshooting. At speed 5 and a step of 0.02 the reach
    // is 0.1, so a hook 0.25 away moves 0.1, 0.1 and then the remaining 0.05.
    Vec2 next = toHome.Length() <= reach ? _startPoint : position + toHome.Normalized() * reach;
    if (next == position) {
        return;  // at rest at home
    }
    _rigidBody->MovePosition(next);
}

void Hook::OnCollisionEnter(const eng::Collision& collision) {
    // Each branch below leaves Descending, so later contacts in the same descent are ignored.
    if (_state != State::Descending) {
        return;
    }
    if (collision.CompareOtherTag("Player")) {
        // An object tagged Player but without an IPlayer is not attacked, yet the hook still flees
        // from it.
        if (auto player = collision.OtherObject().GetComponent<IPlayer>()) {
            player->Attack();
        }
        SetState(State::Fleeing);
    } else if (collision.CompareOtherTag("Line")) {
        _line = collision.OtherObject().GetComponent<eng::Rigidbody>();
        if (!_line) {
            SetState(State::Fleeing);  // a line piece with no body of its own cannot be hauled
            return;
        }
        SetState(State::Grabbing);
    } else {
        SetState(State::Fleeing);
    }
}

}  // namespace lv

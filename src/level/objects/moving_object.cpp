/*
 * Moves a target to and fro along a bezier path by keeping one number, the distance travelled from
 * the path's start. OnGameInitialize prepares the target and its body, OnGameStart records the
 * pose and finds the nearest distance on the path, and FixedUpdate then steps that distance and
 * turns at either end. Where the target has a body, the position goes through the body instead of
 * the transform.
 */
#include "level/objects/moving_object.h"

#include <algorithm>
#include <limits>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/bezier_path.h"
#include "engine/runtime/engine.h"

namespace lv {

void MovingObject::Describe(eng::Fields& fields) {
    fields.Add("target", _target);
    fields.Add("speed", _speed);
    fields.Add("movingForth", _movingForth);
    fields.Add("alwaysMoving", _alwaysMoving);
}

void MovingObject::OnGameInitialize() {
    // Kept because FixedUpdate flips _movingForth at each end, and a restart needs the direction
    // that was authored.
    _startMovingForth = _movingForth;
    if (!_target) {
        eng::LogWarning("No target attached to {}", Object().Name());
        return;
    }
    // Detached with its world pose kept, so movement of the former parent does not add to the
    // movement along the path.
    _target->SetParent(nullptr, true);
    _targetRigidbody = _target->GetComponent<eng::Rigidbody>();
    if (_targetRigidbody) {
        _targetRigidbody->SetBodyType(eng::BodyType::Kinematic);
    }
    _path = GetComponent<eng::BezierPath>();
}

void MovingObject::OnGameStart() {
    if (!_target) {
        return;
    }
    auto& transform = _target->GetTransform();
    // Recorded before the target is snapped onto the path, so a restart returns it to where it
    // stood, even if that was off the path.
    _startPosition = transform.Position();
    _startRotation = transform.Rotation();
    if (!_path) {
        return;  // nothing to move along; the pose is kept so that a restart leaves the target where it stands
    }
    _currentDistance = _path->ClosestDistance(_startPosition);
    eng::Vec2 point = _path->PointAt(_currentDistance, eng::PathEndMode::Loop);
    if (_targetRigidbody) {
        _targetRigidbody->SetPosition(point);
    } else {
        transform.SetPosition(point);
    }
    _activated = true;
}

// Finishing changes nothing: _activated stays set, and the target keeps moving until a restart.
void MovingObject::OnGameFinish(bool /*victory*/) {
}

void MovingObject::OnGameRestart() {
    if (!_target) {
        return;
    }
    _activated = false;
    _movingForth = _startMovingForth;
    auto& transform = _target->GetTransform();
    transform.SetPosition(_startPosition);
    transform.SetRotation(_startRotation);
    if (_targetRigidbody) {
        // The body is given the same pose as the transform, and its velocity is cleared so that no
        // motion carries over from the last round.
        _targetRigidbody->SetPosition(_startPosition);
        _targetRigidbody->SetRotation(_startRotation);
        _targetRigidbody->SetVelocity({});
    }
}

void MovingObject::FixedUpdate() {
    if (!_path || !_target || !(_activated || _alwaysMoving)) {
        return;
    }
    // This is the smallest positive float, so the test at the far end passes only when the
    // distance equals the length exactly. The clamped steps below make that happen.
    constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
    // The reach serves as both clamp bounds, and std::clamp needs the lower one not to exceed the
    // upper, so _speed must not be negative.
    float reach = _speed * GetEngine().GetTime().FixedDeltaTime();
    float length = _path->Length();
    if (_movingForth) {
        // The step is cut to what remains: with length 10, distance 9.75 and reach 0.5 it adds
        // 0.25, lands on 10 and turns. The unused part of the reach is dropped, and the way back
        // begins with the next fixed step.
        _currentDistance = _currentDistance + std::clamp(length - _currentDistance, -reach, reach);
        if (std::abs(length - _currentDistance) < kEpsilon) {
            _movingForth = false;
        }
    } else {
        _currentDistance = _currentDistance + std::clamp(-_currentDistance, -reach, reach);
        if (_currentDistance < kEpsilon) {
            _movingForth = true;
        }
    }
    eng::Vec2 point = _path->PointAt(_currentDistance, eng::PathEndMode::Reverse);
    if (_targetRigidbody) {
        _targetRigidbody->MovePosition(point);
    } else {
        _target->GetTransform().SetPosition(point);
    }
}

}  // namespace lv

/*
 * Ties an object's visibility, scale or rotation to the start and restart of play. The start
 * handler applies the change and the restart handler takes it back, except for the fragile
 * obstacle, whose change comes from a collision. The growing and turning followers also keep state
 * between calls, a running tween or a recorded pose, which restart has to stop or put back.
 */
#include "level/lifecycle/game_followers.h"

#include <limits>

#include "core/helpers/math_help.h"
#include "engine/tween/tweens.h"

namespace lv {

void DisableAfterGameStart::OnGameStart() {
    Object().SetActive(false);
}

void DisableAfterGameStart::OnGameRestart() {
    Object().SetActive(true);
}

void EnableAfterGameStart::OnGameInitialize() {
    Object().SetActive(false);
}

void EnableAfterGameStart::OnGameStart() {
    Object().SetActive(true);
}

void EnableAfterGameStart::OnGameRestart() {
    Object().SetActive(false);
}

void DisableOnHit::Describe(eng::Fields& fields) {
    fields.Add("targets", _targets);
}

void DisableOnHit::OnCollisionEnter(const eng::Collision& /*collision*/) {
    for (auto& target : _targets) {
        if (target) {
            target->SetActive(false);
        }
    }
}

void DisableOnHit::OnGameRestart() {
    for (auto& target : _targets) {
        if (target) {
            target->SetActive(true);
        }
    }
}

void ScaleUpAfterGameStart::Describe(eng::Fields& fields) {
    fields.Add("scaleTime", _scaleTime);
}

void ScaleUpAfterGameStart::OnGameInitialize() {
    GetTransform().SetLocalScale({0, 0});
}

void ScaleUpAfterGameStart::OnGameStart() {
    _scaleAnimation.Kill();
    _scaleAnimation = eng::Tweens::Current().Scale(GetTransform(), 1, _scaleTime);
}

void ScaleUpAfterGameStart::OnGameRestart() {
    // Stopped first, or the running tween would go on writing the scale after it is set to zero.
    _scaleAnimation.Kill();
    GetTransform().SetLocalScale({0, 0});
}

void ScaleUpAfterGameStart::OnDestroy() {
    _scaleAnimation.Kill();
}

void RotateToMovementDirection::OnGameStart() {
    auto& transform = GetTransform();
    _startPosition = transform.LocalPosition();
    _startRotation = transform.LocalRotation();
    _active = true;
    // Starting from the present position keeps the first update from turning the object by a stale
    // point.
    _lastPos = transform.Position();
}

void RotateToMovementDirection::OnGameRestart() {
    if (!_active) {
        return;  // play never started, so there is no pose to put back
    }
    _active = false;
    auto& transform = GetTransform();
    transform.SetLocalPosition(_startPosition);
    transform.SetLocalRotation(_startRotation);
}

void RotateToMovementDirection::Update() {
    if (!_active) {
        return;
    }
    auto& transform = GetTransform();
    eng::Vec2 position = transform.Position();
    eng::Vec2 back = _lastPos - position;
    // No float lies between zero and this limit, so just a zero length stops here, where there is
    // no direction to take; the last rotation stays.
    if (back.Length() < std::numeric_limits<float>::denorm_min()) {
        return;
    }
    transform.SetRotation(MathHelp::RotationTo2D(back));
    _lastPos = position;
}

}  // namespace lv

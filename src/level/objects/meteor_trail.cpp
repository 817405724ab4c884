/*
 * Detaches an effect object from its meteorite at the first collision, plays a swell and shrink on
 * it, and hides it. OnGameInitialize records the parent and pose that OnGameRestart puts back, so
 * it has to run first. _exploded lets one collision through per round, and _animation is kept so
 * that a restart or destruction can stop it midway.
 */
#include "level/objects/meteor_trail.h"

#include "engine/tween/tweens.h"

namespace lv {

void MeteorTrail::Describe(eng::Fields& fields) {
    fields.Add("target", _target);
    fields.Add("scaleUpValue", _scaleUpValue);
    fields.Add("scaleUpTime", _scaleUpTime);
    fields.Add("scaleDownTime", _scaleDownTime);
}

void MeteorTrail::OnGameInitialize() {
    if (!_target) {
        return;
    }
    auto& transform = _target->GetTransform();
    _startLocalPosition = transform.LocalPosition();
    // Read as a world rotation, and OnGameRestart writes it back with SetRotation; the two calls
    // have to stay a pair.
    _startLocalRotation = transform.Rotation();
    auto* parent = _target->Parent();
    _startParent = parent != nullptr ? eng::Ref<eng::GameObject>::To(*parent) : eng::Ref<eng::GameObject>{};
}

void MeteorTrail::OnCollisionEnter(const eng::Collision& /*collision*/) {
    if (_exploded || !_target) {
        return;
    }
    _exploded = true;
    // Detached before the animation starts, so that the meteorite's further movement no longer
    // carries the effect along.
    _target->SetParent(nullptr, true);
    auto& tweens = eng::Tweens::Current();
    auto& transform = _target->GetTransform();
    _animation = tweens.NewSequence();
    _animation.Append(tweens.Scale(transform, _scaleUpValue, _scaleUpTime))
        .Append(tweens.Scale(transform, 0, _scaleDownTime))
        .OnComplete([target = _target] {
            if (target) {
                target->SetActive(false);
            }
        });
}

void MeteorTrail::OnGameStart() {
}

void MeteorTrail::OnGameFinish(bool /*victory*/) {
}

void MeteorTrail::OnGameRestart() {
    // Stopped before anything is restored, since a sequence still running would go on writing the
    // scale and then hide the target again.
    _animation.Kill();
    _exploded = false;
    if (!_target) {
        return;
    }
    // The parent comes back first, because the saved position is relative to it.
    _target->SetParent(_startParent.Get(), false);
    auto& transform = _target->GetTransform();
    transform.SetLocalPosition(_startLocalPosition);
    transform.SetRotation(_startLocalRotation);
    transform.SetLocalScale({0, 0});
    _target->SetActive(true);
}

void MeteorTrail::OnDestroy() {
    _animation.Kill();
}

}  // namespace lv

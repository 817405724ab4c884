/*
 * Plays a banner as one sequence of growing, waiting and shrinking, begun anew on each call to
 * Show. With the default times it lasts 1 + 1 + 1 = 3 seconds.
 */
#include "level/lifecycle/level_start_message.h"

#include "engine/core/log.h"
#include "engine/tween/tweens.h"

namespace lv {

void LevelStartMessage::Describe(eng::Fields& fields) {
    fields.Add("showAnimationTime", _showAnimationTime);
    fields.Add("showTime", _showTime);
    fields.Add("hideAnimationTime", _hideAnimationTime);
    fields.Add("target", _target);
}

void LevelStartMessage::OnGameInitialize() {
    if (!_target) {
        eng::LogWarning("No banner attached to {}", Object().Name());
        return;
    }
    _target->GetTransform().SetLocalScale({0, 0});
    Show();
}

void LevelStartMessage::Show() {
    if (!_target) {
        return;
    }
    // Completing rather than killing leaves the target at scale zero, so the new growth doesn't
    // start from a half-shown banner.
    _animation.Complete();
    auto& tweens = eng::Tweens::Current();
    auto& transform = _target->GetTransform();
    _animation = tweens.NewSequence();
    _animation.Append(tweens.Scale(transform, 1, _showAnimationTime))
        .AppendInterval(_showTime)
        .Append(tweens.Scale(transform, 0, _hideAnimationTime));
}

void LevelStartMessage::OnDestroy() {
    _animation.Kill();
}

}  // namespace lv

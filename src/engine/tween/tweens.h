#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/color_target.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"

namespace eng {

/// Makes and plays tweens. Each tween takes its steps with the timers and tasks of the frame, in the order the
/// tweens were made, beginning in the frame after the one that made it. Tweens of a transform are tied to its
/// object and colour tweens to their component: once that is destroyed they are killed without completing. At
/// shutdown every tween still running is killed.
class Tweens final : public EngineModule {
public:
    explicit Tweens(Engine& engine) : _engine(&engine) {}
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    ~Tweens() override;

    /// The current engine's module.
    static Tweens& Current() { return Engine::Current().GetModule<Tweens>(); }

    /// To a world position.
    Tween Move(Transform& transform, Vec2 position, float duration);
    /// Along the object's local x or y axis: the local position's coordinate goes to `value`, the other stays.
    Tween LocalMoveX(Transform& transform, float value, float duration);
    Tween LocalMoveY(Transform& transform, float value, float duration);
    /// The local scale.
    Tween Scale(Transform& transform, Vec2 scale, float duration);
    Tween Scale(Transform& transform, float uniform, float duration) {
        return Scale(transform, Vec2{uniform, uniform}, duration);
    }
    /// The world rotation, in degrees; no wrapping, so 360 from 0 is a full turn.
    Tween Rotate(Transform& transform, float degrees, float duration);
    /// Swings the local rotation to alternating sides around where it was, `vibrato` swings a second, up to
    /// `strength` degrees each, and back to it at the end. `randomness` (0 to 180) shortens swings at random,
    /// up to nothing at 180; `fadeOut` lets them die down towards the end. An even pace unless an ease is set.
    Tween ShakeRotation(Transform& transform, float duration, float strength, int vibrato = 10, float randomness = 90,
                        bool fadeOut = true);
    /// The alpha of a colour target, or its whole colour (channels kept within [0, 1]).
    Tween Fade(const Ref<IColorTarget>& target, float alpha, float duration);
    Tween Tint(const Ref<IColorTarget>& target, Color color, float duration);
    /// Any float: read once when the tween starts, then set at every step. Tie it to an object with `SetLink`.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
    /// An empty sequence to fill with `Append`, `Join`, `AppendInterval` and `AppendCallback`.
    Sequence NewSequence();

    /// Kills (or completes) every tween at the top level that is tied to `target`, or to a component of it when
    /// it is an object. Returns how many.
    int Kill(const Managed& target, bool complete = false);
    /// Kills every tween.
    void KillAll();
    /// Tweens at the top level still running or waiting for their first step.
    [[nodiscard]] size_t ActiveCount() const;

    void Animate(Engine& engine) override;
    void Shutdown(Engine& engine) override;

private:
    template <class Core>
    std::shared_ptr<Core> Make(float duration);
    template <class T>
    Tween MakeValue(const std::weak_ptr<Managed>& link, std::function<T()> getter, std::function<void(const T&)> setter,
                    T end, float duration);
    void Prune();

    Engine* _engine;
    std::vector<std::shared_ptr<detail::TweenCore>> _tweens;  // in the order they were made
};

}  // namespace eng

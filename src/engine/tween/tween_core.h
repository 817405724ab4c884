#pragma once

// The inner workings of tweens, shared by the handles and the module; nothing outside this folder includes it.

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace eng {
class Engine;
}

namespace eng::detail {

/// One tween or sequence. Positions are seconds: `GotoFull` takes a point of the whole timeline (all loops) and
/// `Render` a point within one loop, after yoyo mirroring.
class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Settings.
    Engine* engine = nullptr;
    uint64_t createdFrame = 0;
    double duration = 0;
    int loops = 1;  // -1: without end
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    TimeMode mode = TimeMode::Scaled;
    std::weak_ptr<Managed> target;
    std::weak_ptr<Managed> targetObject;  // the target's object when the target is a component
    bool hasTarget = false;
    std::vector<std::function<void()>> onComplete;

    // State.
    TweenCore* parent = nullptr;
    bool started = false;
    bool ended = false;
    bool finished = false;
    bool completed = false;
    bool completeRequested = false;  // `Complete` called while the tween was moving
    bool moving = false;
    double elapsed = 0;  // top level: seconds played
    double fullPosition = 0;
    int loop = 0;

    [[nodiscard]] int LoopCount() const { return duration > 0 ? (loops == 0 ? 1 : loops) : 1; }
    [[nodiscard]] bool IsEndless() const { return LoopCount() < 0; }
    [[nodiscard]] double FullDuration() const {
        return IsEndless() ? std::numeric_limits<double>::infinity() : duration * LoopCount();
    }
    [[nodiscard]] bool TargetLost() const;
    /// True once the tween at the top of this one's tree has ended: a callback killed it, stop at once.
    [[nodiscard]] bool Aborted() const;
    /// Whether the tween (for a sequence: the tweens within) can still act: see `Sequence`.
    [[nodiscard]] virtual bool TargetsLost() const { return TargetLost(); }
    [[nodiscard]] bool IsTiedTo(const Managed& object) const;

    /// Moves to `position` seconds of the whole timeline, clamped to its end; false when a target was lost.
    bool GotoFull(double position);
    /// For a tween at the top: moves to `position` and ends the tween when it got to its end, lost a target or
    /// failed; a `Complete` asked for meanwhile is carried out after.
    void PlayTo(double position);
    /// Ends the tween: with `complete`, running its completion callbacks first. Frees what it holds.
    void End(bool complete);
    /// Ends the tween and everything within without running callbacks.
    void Finish(bool complete);
    /// Runs the completion callbacks, each guarded: a failure is logged and counted, the others still run.
    void RunCompletionCallbacks();
    void Guarded(const std::function<void()>& call);
    TaskCompletionSource<>& Done();
    [[nodiscard]] bool HasDone() const { return _done.has_value(); }

protected:
    /// Reads the start values; once, when the tween first plays.
    virtual void Startup() {}
    /// Shows the state at `time` seconds of one loop; false when a target was lost.
    virtual bool Render(double time) = 0;
    /// A new loop begins: a sequence forgets what it fired in the last pass.
    virtual void BeginPass() {}
    /// Marks everything within as ended too.
    virtual void EndChildren(bool complete) {}
    /// Lets go of the callbacks and accessors.
    virtual void Release() {}

private:
    bool RenderLoop(int index, double local);
    std::optional<TaskCompletionSource<>> _done;
};

/// A value moved from what the getter gives when the tween starts to `end`.
template <class T>
class ValueTween final : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    std::function<T(const T&, const T&, float)> lerp;
    T start{};
    T end{};

protected:
    void Startup() override { start = getter(); }
    bool Render(double time) override {
        if (TargetLost()) {
            return false;
        }
        setter(lerp(start, end, Evaluate(ease, duration > 0 ? static_cast<float>(time / duration) : 1.f)));
        return true;
    }
    void Release() override {
        getter = nullptr;
        setter = nullptr;
    }
};

/// A rotation that swings to alternating sides around where it started and comes back to it.
class ShakeTween final : public TweenCore {
public:
    std::function<float()> getter;
    std::function<void(float)> setter;
    std::vector<float> offsets;  // degrees at evenly spaced points; first and last are 0
    float start = 0;

protected:
    void Startup() override { start = getter(); }
    bool Render(double time) override;
    void Release() override {
        getter = nullptr;
        setter = nullptr;
    }
};

class SequenceCore final : public TweenCore {
public:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        bool done = false;  // this pass reached the tween's end, or fired the callback
    };
    std::vector<Item> items;
    double lastStart = 0;  // where `Join` places a tween
    bool rendered = false;
    double position = 0;  // the last rendered point of the (eased) timeline

    void Add(double at, const std::shared_ptr<TweenCore>& tween);
    [[nodiscard]] bool TargetsLost() const override;
    /// Counts the tweens within that have targets, and those of them still alive.
    void CountTargets(int& withTarget, int& alive) const;

protected:
    bool Render(double time) override;
    void BeginPass() override;
    void EndChildren(bool complete) override;
    void Release() override;

private:
    bool Forward(double to);
    bool Backward(double to);
};

}  // namespace eng::detail

#pragma once

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "engine/async/scheduler.h"
#include "engine/async/task.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/tween/ease.h"

namespace eng {

/// How a looping tween starts each further loop: from its start again, or running back from where it ended.
enum class LoopType { Restart, Yoyo };

template <>
struct EnumNames<LoopType> {
    static constexpr std::array values{std::pair{LoopType::Restart, "Restart"}, std::pair{LoopType::Yoyo, "Yoyo"}};
};

namespace detail {
class TweenCore;
}

/// A handle to a tween made by the `Tweens` module. A tween starts on its own: it reads its start value and
/// takes its first step in the frame after the one that made it, and is dropped once it has ended. Every call
/// on a handle whose tween has ended, or on an empty handle, does nothing. Settings are meant to be given right
/// after the tween is made, before its first step.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

    /// Whether the handle names a tween at all.
    [[nodiscard]] bool IsValid() const { return _core != nullptr; }
    /// Running, or waiting for its first step; false once it completed or was killed.
    [[nodiscard]] bool IsActive() const;
    /// Ended by reaching its end, on its own or through `Complete`.
    [[nodiscard]] bool IsCompleted() const;
    /// Seconds of one loop.
    [[nodiscard]] float Duration() const;
    /// Number of loops in all; -1 without end.
    [[nodiscard]] int Loops() const;
    /// Seconds played so far, all loops counted.
    [[nodiscard]] float Elapsed() const;

    Tween& SetEase(Ease ease);
    /// Plays `loops` times in all (-1: without end; 0 counts as 1). A tween inside a sequence plays its loops
    /// within the sequence and cannot loop without end there.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Scaled game time (the default) stands still while the time scale is 0; unscaled time does not. A tween
    /// inside a sequence follows the sequence's time.
    Tween& SetUpdate(TimeMode mode);
    /// Ties the tween to an object or component: once that is destroyed the tween is killed without completing.
    /// Tweens of a transform or a colour are tied to their target already.
    template <class T>
    Tween& SetLink(const Ref<T>& target) {
        return SetLinkOwner(target.Owner());
    }
    Tween& SetLinkOwner(const std::weak_ptr<Managed>& owner);
    /// Runs `callback` when the tween reaches its end (not when it is killed). Inside a sequence: each time the
    /// sequence's play passes the tween's end.
    Tween& OnComplete(std::function<void()> callback);

    /// Stops the tween where it is; with `complete`, as `Complete`. Does nothing for a tween inside a sequence:
    /// control the sequence.
    void Kill(bool complete = false);
    /// Jumps to the end at once (the values of the last loop's end) and runs the completion callbacks. A tween
    /// that loops without end has no end: it stops where it is, as with `Kill`.
    void Complete() { Kill(true); }

    /// Completes when the tween ends: reaching its end, being completed or killed, or losing its target.
    [[nodiscard]] Task<> AwaitCompletion() const;

    [[nodiscard]] const std::shared_ptr<detail::TweenCore>& Core() const { return _core; }

protected:
    std::shared_ptr<detail::TweenCore> _core;
};

/// Tweens, waits and callbacks on one timeline that plays as one tween. `Append` places a tween after everything
/// so far, `Join` at the start of the one placed last (so both run together), `AppendInterval` waits,
/// `AppendCallback` calls at that point of the timeline. The tweens start from the values they find when the
/// play reaches them. A sequence's own ease shapes its whole timeline (linear by default); it is killed when a
/// tween it is about to play has lost its target, or when every tween in it that has a target has lost it.
/// Build a sequence fully before its first step.
class Sequence final : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    /// The tween must be fresh: not in another sequence, not ended.
    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

    Sequence& SetEase(Ease ease) {
        Tween::SetEase(ease);
        return *this;
    }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetUpdate(TimeMode mode) {
        Tween::SetUpdate(mode);
        return *this;
    }
    template <class T>
    Sequence& SetLink(const Ref<T>& target) {
        Tween::SetLink(target);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
};

}  // namespace eng

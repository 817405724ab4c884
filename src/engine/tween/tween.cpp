/*
 * Moves tweens and sequences to a position in time and ends them. PlayTo takes one step: GotoFull
 * splits the position into a loop and a time within it, and the core's own Render applies that; a
 * sequence renders by calling GotoFull on its children, so nesting is plain recursion. A false
 * result travels up to PlayTo, which ends the outermost tween. Callbacks run in the middle of a
 * step and may end everything, so the code asks Aborted before it goes on.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/component.h"
#include "engine/tween/tween_core.h"

namespace eng {
namespace detail {
namespace {

// Sums of durations are not exact: a tween this close to its end has reached it.
constexpr double kEndSlack = 1e-9;

bool IsGone(const std::weak_ptr<Managed>& weak) {
    auto held = weak.lock();
    return held == nullptr || held->IsDestroyed();
}

}  // namespace

bool TweenCore::TargetLost() const {
    return hasTarget && IsGone(target);
}

// Asks the outermost sequence, since children cannot be killed on their own and end with it. Once
// this is true, items may have been cleared and the caller must stop at once.
bool TweenCore::Aborted() const {
    const TweenCore* top = this;
    while (top->parent != nullptr) {
        top = top->parent;
    }
    return top->ended;
}

bool TweenCore::IsTiedTo(const Managed& object) const {
    if (!hasTarget) {
        return false;
    }
    return target.lock().get() == &object || targetObject.lock().get() == &object;
}

// On odd yoyo loops time runs from the end: with duration 2, local 0.5 is rendered as 1.5.
bool TweenCore::RenderLoop(int index, double local) {
    bool backwards = loopType == LoopType::Yoyo && index % 2 == 1;
    return Render(backwards ? duration - local : local);
}

// Goes to a position counted over all loops. With duration 2 and 3 loops, position 5 is loop 2 at
// 1; position 6 gives index 3 and is held at the end of loop 2. The result is true also when
// aborted, so callers have to ask Aborted as well.
bool TweenCore::GotoFull(double position) {
    if (!started) {
        started = true;
        Startup();
    }
    position = std::clamp(position, 0.0, FullDuration());
    int count = LoopCount();
    int newLoop = 0;
    double local = 0;
    if (duration > 0) {
        double index = std::floor(position / duration);
        if (count >= 0 && index >= count) {
            newLoop = count - 1;
            local = duration;
        } else {
            newLoop = static_cast<int>(std::min(index, 1e9));
            local = position - index * duration;
        }
    }
    fullPosition = position;
    if (newLoop < loop) {
        loop = newLoop;  // a sequence around this one started over
    }
    // Loops passed over in one long step are still played to their ends one by one, so callbacks
    // inside a sequence are not skipped; after a thousand such passes the rest is jumped.
    for (int passes = 0; loop < newLoop; ++passes) {
        if (!RenderLoop(loop, duration)) {
            return false;
        }
        if (Aborted()) {
            return true;
        }
        loop = passes < 1000 ? loop + 1 : newLoop;
        if (loopType == LoopType::Restart) {
            if (!Render(0)) {
                return false;
            }
            if (Aborted()) {
                return true;
            }
        }
        BeginPass();
    }
    return RenderLoop(loop, local);
}

void TweenCore::PlayTo(double position) {
    // While this is set, a completing Kill from a callback only leaves a request, which is handled
    // below once the step is over.
    moving = true;
    bool ok = false;
    try {
        ok = GotoFull(position);
    } catch (const DestroyedError&) {
        // The target went away between two steps: the tween ends with it.
    } catch (const std::exception& e) {
        LogError("Tween failed: {}", e.what());
        if (engine != nullptr) {
            engine->ReportError();
        }
    }
    moving = false;
    if (ended) {
        return;
    }
    if (!ok) {
        End(false);
    } else if (completeRequested) {
        // Cleared before the call below, or that call would find the request again and recurse
        // without end.
        completeRequested = false;
        if (IsEndless()) {
            End(false);
        } else {
            PlayTo(FullDuration());
        }
    } else if (position >= FullDuration()) {
        End(true);
    }
}

void TweenCore::Guarded(const std::function<void()>& call) {
    if (!call) {
        return;
    }
    try {
        call();
    } catch (const OperationCanceled&) {
    } catch (const std::exception& e) {
        LogError("Tween callback failed: {}", e.what());
        if (engine != nullptr) {
            engine->ReportError();
        }
    }
}

void TweenCore::RunCompletionCallbacks() {
    auto callbacks = onComplete;  // a callback may add another or end the tween
    for (auto& callback : callbacks) {
        Guarded(callback);
    }
}

// Completion callbacks run between two states: IsActive is false already, while IsCompleted turns
// true only in Finish.
void TweenCore::End(bool complete) {
    if (ended) {
        return;
    }
    ended = true;  // a callback that kills or completes this tween again does nothing
    if (complete) {
        RunCompletionCallbacks();
    }
    Finish(complete);
}

// Also called directly for the children of a sequence, which end without running their completion
// callbacks here.
void TweenCore::Finish(bool complete) {
    if (finished) {
        return;
    }
    finished = true;
    ended = true;
    completed = complete;
    // Must come before Release, which empties a sequence's list of children.
    EndChildren(complete);
    onComplete.clear();
    Release();
    if (_done) {
        // Moved out first, so resumed code finds the tween in its final state. Waiters resume
        // normally after a kill too.
        auto done = std::move(*_done);
        _done.reset();
        done.TrySetResult();  // resumes the waiters now
    }
}

TaskCompletionSource<>& TweenCore::Done() {
    if (!_done) {
        _done.emplace();
    }
    return *_done;
}

bool ShakeTween::Render(double time) {
    if (TargetLost()) {
        return false;
    }
    float progress = duration > 0 ? static_cast<float>(time / duration) : 1.f;
    // A shake keeps an even pace unless an ease was chosen.
    float eased = ease == Ease::Unset ? Clamp01(progress) : Evaluate(ease, progress);
    float point = eased * static_cast<float>(offsets.size() - 1);
    // Needs at least two offsets. With five, eased 0.6 gives point 2.4, so 0.4 of the way from
    // offset 2 to 3; the limit lets eased 1 land on the last offset instead of reading past it.
    auto index = std::min(static_cast<size_t>(point), offsets.size() - 2);
    float offset = Lerp(offsets[index], offsets[index + 1], point - static_cast<float>(index));
    setter(start + offset);
    return true;
}

void SequenceCore::Add(double at, const std::shared_ptr<TweenCore>& tween) {
    // An endless child would leave the sequence without a finite length, so it plays once.
    if (tween->loops < 0) {
        tween->loops = 1;
    }
    tween->parent = this;
    items.push_back({at, tween, nullptr, false});
    lastStart = at;
    duration = std::max(duration, at + tween->FullDuration());
}

void SequenceCore::CountTargets(int& withTarget, int& alive) const {
    for (auto& item : items) {
        if (item.tween == nullptr) {
            continue;
        }
        if (item.tween->hasTarget) {
            ++withTarget;
            alive += item.tween->TargetLost() ? 0 : 1;
        }
        if (auto* inner = dynamic_cast<const SequenceCore*>(item.tween.get())) {
            inner->CountTargets(withTarget, alive);
        }
    }
}

// With two targets and one gone this is still false, though a step that plays the lost child ends
// the sequence. A sequence without any targets goes on.
bool SequenceCore::TargetsLost() const {
    if (TargetLost()) {
        return true;
    }
    int withTarget = 0;
    int alive = 0;
    CountTargets(withTarget, alive);
    return withTarget > 0 && alive == 0;
}

bool SequenceCore::Render(double time) {
    // A linear timeline is the time itself. Curves work in floats, whose progress rounds to 1 a little before the
    // end; the end, and whatever stands there, is reached only when the time gets there. Else this sequence would
    // finish a pass that a sequence around it still counts as running, and be played again after its last step
    // destroyed what it moves.
    double to = std::clamp(time, 0.0, duration);
    if (duration > 0 && ease != Ease::Unset && ease != Ease::Linear && time < duration) {
        // With duration 4 and OutQuad, time 2 is progress 0.5, eased 0.75, which gives 3.
        to = std::clamp(double(Evaluate(ease, static_cast<float>(time / duration))) * duration, 0.0, duration);
        // Twice the slack, because Forward accepts a child within one slack of its end as
        // finished.
        to = std::min(to, std::max(0.0, duration - 2 * kEndSlack));
    }
    // The first render goes forward even at 0, so items placed at 0 are started.
    bool forward = !rendered || to >= position;
    rendered = true;
    position = to;
    return forward ? Forward(to) : Backward(to);
}

bool SequenceCore::Forward(double to) {
    for (size_t i = 0; i < items.size(); ++i) {
        auto& item = items[i];
        if (item.done || to < item.at) {
            continue;
        }
        if (item.tween == nullptr) {
            // Marked before the call: if the callback ends the sequence, Release clears items and
            // this item no longer exists.
            item.done = true;
            Guarded(item.callback);
            if (Aborted()) {
                return true;
            }
            continue;
        }
        auto child = item.tween;
        double full = child->FullDuration();
        double local = std::min(to - item.at, full);
        if (local >= full - kEndSlack) {
            local = full;
        }
        if (child->TargetsLost() || !child->GotoFull(local)) {
            return false;
        }
        if (Aborted()) {
            return true;
        }
        if (local >= full) {
            item.done = true;
            // The child is not ended here: its callbacks run again when a later pass reaches its
            // end, so it must stay usable.
            child->RunCompletionCallbacks();
            if (Aborted()) {
                return true;
            }
        }
    }
    return true;
}

bool SequenceCore::Backward(double to) {
    // From last to first, so that where two tweens move the same value, the earlier one writes
    // last.
    for (size_t i = items.size(); i-- > 0;) {
        auto& item = items[i];
        if (item.tween == nullptr) {
            // Callbacks do not run backwards; passing one only readies it for the next time.
            if (to <= item.at) {
                item.done = false;
            }
            continue;
        }
        auto child = item.tween;
        if (!child->started) {
            continue;
        }
        double full = child->FullDuration();
        double local = std::clamp(to - item.at, 0.0, full);
        if (local < full) {
            item.done = false;
        }
        if (local == child->fullPosition) {
            continue;
        }
        if (child->TargetsLost() || !child->GotoFull(local)) {
            return false;
        }
        if (Aborted()) {
            return true;
        }
    }
    return true;
}

void SequenceCore::BeginPass() {
    for (auto& item : items) {
        item.done = false;
    }
}

void SequenceCore::EndChildren(bool complete) {
    for (auto& item : items) {
        if (item.tween != nullptr) {
            item.tween->Finish(complete);
        }
    }
}

void SequenceCore::Release() {
    items.clear();
}

}  // namespace detail

bool Tween::IsActive() const {
    return _core != nullptr && !_core->ended;
}

bool Tween::IsCompleted() const {
    return _core != nullptr && _core->completed;
}

float Tween::Duration() const {
    return _core != nullptr ? static_cast<float>(_core->duration) : 0.f;
}

int Tween::Loops() const {
    return _core != nullptr ? _core->LoopCount() : 0;
}

float Tween::Elapsed() const {
    if (_core == nullptr) {
        return 0;
    }
    return static_cast<float>(_core->parent != nullptr ? _core->fullPosition : _core->elapsed);
}

Tween& Tween::SetEase(Ease ease) {
    if (IsActive()) {
        _core->ease = ease;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (IsActive() && _core->parent == nullptr) {
        // 0 becomes 1 and anything negative becomes -1, endless. Children are left alone, because
        // Add has already counted their length into the sequence.
        _core->loops = loops < 0 ? -1 : std::max(loops, 1);
        _core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(TimeMode mode) {
    if (IsActive()) {
        _core->mode = mode;
    }
    return *this;
}

Tween& Tween::SetLinkOwner(const std::weak_ptr<Managed>& owner) {
    if (!IsActive()) {
        return *this;
    }
    _core->target = owner;
    _core->targetObject.reset();
    // Set even for an owner that is gone already; TargetLost is then true from the start.
    _core->hasTarget = true;
    if (auto held = owner.lock()) {
        if (auto* component = dynamic_cast<Component*>(held.get()); component != nullptr && !component->IsDestroyed()) {
            _core->targetObject = component->Object().weak_from_this();
        }
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (IsActive() && callback) {
        _core->onComplete.push_back(std::move(callback));
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (!IsActive() || _core->parent != nullptr) {
        return;
    }
    auto core = _core;  // the waiters that ending resumes may let go of this handle
    if (!complete || core->IsEndless()) {
        core->End(false);
    } else if (core->moving) {
        core->completeRequested = true;
    } else {
        core->PlayTo(core->FullDuration());
    }
}

Task<> Tween::AwaitCompletion() const {
    if (!IsActive()) {
        return CompletedTask();
    }
    return _core->Done().GetTask();
}

namespace {

detail::SequenceCore& Editable(const std::shared_ptr<detail::TweenCore>& core) {
    auto* sequence = dynamic_cast<detail::SequenceCore*>(core.get());
    if (sequence == nullptr) {
        throw Error("Not a sequence");
    }
    // A running step holds references into items and relies on a fixed duration, so both are
    // frozen at the start.
    if (sequence->started || sequence->ended) {
        throw Error("A sequence cannot change once it has started");
    }
    return *sequence;
}

void CheckFresh(const detail::SequenceCore& sequence, const Tween& tween) {
    auto& core = tween.Core();
    if (core == nullptr || core->ended) {
        throw Error("Only a running tween can join a sequence");
    }
    if (core->parent != nullptr || core.get() == &sequence) {
        throw Error("The tween is in a sequence already");
    }
    if (core->started) {
        throw Error("A tween that has started cannot join a sequence");
    }
}

}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    auto& sequence = Editable(_core);
    CheckFresh(sequence, tween);
    sequence.Add(sequence.duration, tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    auto& sequence = Editable(_core);
    CheckFresh(sequence, tween);
    // Starts with the last placed tween: after appends of 2 and 1 seconds, a joined tween of 3
    // seconds starts at 2 and the whole lasts 5.
    sequence.Add(sequence.lastStart, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto& sequence = Editable(_core);
    // A Join after this starts with the gap, not after it.
    sequence.lastStart = sequence.duration;
    sequence.duration += static_cast<double>(std::max(0.f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto& sequence = Editable(_core);
    // Takes no time and leaves lastStart alone, so a Join after it still pairs with what came
    // before.
    sequence.items.push_back({sequence.duration, nullptr, std::move(callback), false});
    return *this;
}

}  // namespace eng

/*
 * Suspends coroutines on shared wait records and resumes them from the main loop. A record is
 * queued when its coroutine suspends and leaves through a tick, its token's cancellation or
 * shutdown, whichever comes first; the finished flag limits it to one resumption. The frame number
 * must advance between ticks, or waits made under the current number are passed over. The mutex
 * covers posted actions only, not the wait lists.
 */
#include "engine/async/scheduler.h"

#include <algorithm>

namespace eng {

Scheduler::~Scheduler() {
    Shutdown();
}

bool Scheduler::WaitAwaiter::await_ready() const noexcept {
    // Skipping suspension here still leads to await_resume, which throws for the same three
    // conditions.
    return wait->cancelled || scheduler->_shutDown || wait->token.IsCancellationRequested();
}

void Scheduler::WaitAwaiter::await_suspend(std::coroutine_handle<> handle) {
    wait->handle = handle;
    auto* owner = scheduler;
    // The wait holds its token, whose state holds this callback; a strong capture would close an
    // ownership cycle.
    std::weak_ptr<Wait> weak = wait;
    if (wait->kind == Wait::Kind::EndOfFrame) {
        owner->_endOfFrame.push_back(wait);
    } else {
        owner->_waits.push_back(wait);
    }
    if (wait->token.CanBeCanceled()) {
        wait->registration = wait->token.Register([owner, weak] {
            if (auto w = weak.lock(); w && !w->finished) {
                w->cancelled = true;
                owner->Resume(w);
            }
        });
    }
}

void Scheduler::WaitAwaiter::await_resume() const {
    // A wait refused because of shutdown never got finished set, so it throws; one that came due
    // normally still returns if shutdown began afterwards.
    if (wait->cancelled || wait->token.IsCancellationRequested() || (scheduler->_shutDown && !wait->finished)) {
        throw OperationCanceled();
    }
}

Scheduler::WaitAwaiter Scheduler::Make(Wait::Kind kind, double deadline, std::function<bool()> condition,
                                       CancellationToken token) {
    auto wait = std::make_shared<Wait>();
    wait->kind = kind;
    wait->deadline = deadline;
    // Frame and deadline are fixed when the wait is made, not when it is awaited.
    wait->frameAdded = _frame;
    wait->condition = std::move(condition);
    wait->token = std::move(token);
    return {this, wait};
}

Scheduler::WaitAwaiter Scheduler::NextFrame(CancellationToken token) {
    return Make(Wait::Kind::Frame, 0, nullptr, std::move(token));
}

Scheduler::WaitAwaiter Scheduler::Delay(double seconds, TimeMode mode, CancellationToken token) {
    if (mode == TimeMode::Scaled) {
        return Make(Wait::Kind::Scaled, _scaledTime + seconds, nullptr, std::move(token));
    }
    return Make(Wait::Kind::Unscaled, _unscaledTime + seconds, nullptr, std::move(token));
}

Scheduler::WaitAwaiter Scheduler::WaitUntil(std::function<bool()> condition, CancellationToken token) {
    return Make(Wait::Kind::Condition, 0, std::move(condition), std::move(token));
}

Scheduler::WaitAwaiter Scheduler::EndOfFrame(CancellationToken token) {
    return Make(Wait::Kind::EndOfFrame, 0, nullptr, std::move(token));
}

void Scheduler::Resume(const std::shared_ptr<Wait>& wait) {
    if (wait->finished) {
        return;
    }
    // Set before resuming, since the coroutine may cancel its own token or shut the scheduler
    // down. The caller must hold its own reference, because the erase can drop the list's.
    wait->finished = true;
    auto& list = wait->kind == Wait::Kind::EndOfFrame ? _endOfFrame : _waits;
    auto found = std::find(list.begin(), list.end(), wait);
    if (found != list.end()) {
        list.erase(found);
    }
    auto handle = wait->handle;
    wait->registration.Unregister();
    if (handle) {
        handle.resume();
    }
}

void Scheduler::Post(std::function<void()> action) {
    std::lock_guard lock(_postMutex);
    _posted.push_back(std::move(action));
}

void Scheduler::Tick(double scaledTime, double unscaledTime) {
    _scaledTime = scaledTime;
    _unscaledTime = unscaledTime;
    {
        std::deque<std::function<void()>> posted;
        {
            std::lock_guard lock(_postMutex);
            // Swapping lets actions run without the lock, so they may post again; those run at the
            // next tick.
            posted.swap(_posted);
        }
        for (auto& action : posted) {
            action();
        }
    }
    // A wait is looked at from the frame after the one it was made in: a frame wait always lasts a frame, and a
    // load that waits once can never complete inside the call that started it.
    auto due = _waits;
    for (auto& wait : due) {
        // A wait made in frame 7 is first tested in frame 8, even with a zero delay. The copied
        // list may also hold waits that an earlier resumption finished.
        if (wait->finished || wait->frameAdded >= _frame) {
            continue;
        }
        bool ready = false;
        switch (wait->kind) {
            case Wait::Kind::Frame:
                ready = true;
                break;
            case Wait::Kind::Scaled:
                // The tolerance absorbs rounding: 0.1 + 0.2 gives a deadline just above 0.3, yet a
                // clock at 0.3 counts as due.
                ready = _scaledTime >= wait->deadline - 1e-9;
                break;
            case Wait::Kind::Unscaled:
                ready = _unscaledTime >= wait->deadline - 1e-9;
                break;
            case Wait::Kind::Condition:
                ready = wait->condition();
                break;
            case Wait::Kind::EndOfFrame:
                break;
        }
        if (ready) {
            Resume(wait);
        }
    }
}

void Scheduler::TickEndOfFrame() {
    // Waits added by the resumed coroutines go into the emptied list and last until the next end
    // of frame.
    auto due = std::move(_endOfFrame);
    _endOfFrame.clear();
    for (auto& wait : due) {
        if (!wait->finished) {
            wait->finished = true;
            wait->registration.Unregister();
            wait->handle.resume();
        }
    }
}

void Scheduler::Shutdown() {
    _shutDown = true;
    // Resuming a cancelled wait may add others, which are cancelled at once by await_ready.
    while (!_waits.empty() || !_endOfFrame.empty()) {
        // Picked anew each round, because a resumed coroutine can remove other waits.
        auto wait = !_waits.empty() ? _waits.front() : _endOfFrame.front();
        wait->cancelled = true;
        Resume(wait);
    }
    std::lock_guard lock(_postMutex);
    _posted.clear();
}

}  // namespace eng

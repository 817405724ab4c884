#pragma once

#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"

namespace eng {

/// Which clock a wait runs on: scaled game time stops while the time scale is 0, real time does not.
enum class TimeMode { Scaled, Unscaled };

/// The waits of the main loop: frames, delays and conditions. The frame loop ticks it once a frame, in the
/// phase "timers, tasks and tweens", and once more at the end of the frame for end-of-frame waits. A wait
/// resumes its coroutine on the main loop; a cancelled wait resumes it at once with `OperationCanceled`.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    /// Starts frame `frame`: waits made from here on belong to it, and frame waits resume in a later one.
    void BeginFrame(uint64_t frame) { _frame = frame; }
    /// Resumes what is due after the clocks moved to these totals.
    void Tick(double scaledTime, double unscaledTime);
    void TickEndOfFrame();
    /// Cancels every wait, now and from here on: the engine is shutting down.
    void Shutdown();
    [[nodiscard]] bool IsShutDown() const { return _shutDown; }
    [[nodiscard]] size_t PendingCount() const { return _waits.size() + _endOfFrame.size(); }

    /// Runs `action` on the main loop at the next tick; callable from any thread.
    void Post(std::function<void()> action);

    struct Wait;
    struct WaitAwaiter {
        Scheduler* scheduler;
        std::shared_ptr<Wait> wait;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<> handle);
        void await_resume() const;
    };

    /// Resumes at the next tick (the next frame when awaited during this frame's tick).
    WaitAwaiter NextFrame(CancellationToken token = {});
    WaitAwaiter Delay(double seconds, TimeMode mode = TimeMode::Scaled, CancellationToken token = {});
    WaitAwaiter WaitUntil(std::function<bool()> condition, CancellationToken token = {});
    WaitAwaiter EndOfFrame(CancellationToken token = {});

    [[nodiscard]] double ScaledTime() const { return _scaledTime; }
    [[nodiscard]] double UnscaledTime() const { return _unscaledTime; }

    struct Wait {
        enum class Kind { Frame, Scaled, Unscaled, Condition, EndOfFrame } kind = Kind::Frame;
        double deadline = 0;
        uint64_t frameAdded = 0;
        std::function<bool()> condition;
        std::coroutine_handle<> handle;
        CancellationToken token;
        CancellationRegistration registration;
        bool cancelled = false;
        bool finished = false;
    };

private:
    WaitAwaiter Make(Wait::Kind kind, double deadline, std::function<bool()> condition, CancellationToken token);
    void Resume(const std::shared_ptr<Wait>& wait);

    std::vector<std::shared_ptr<Wait>> _waits;
    std::vector<std::shared_ptr<Wait>> _endOfFrame;
    std::mutex _postMutex;
    std::deque<std::function<void()>> _posted;
    double _scaledTime = 0;
    double _unscaledTime = 0;
    uint64_t _frame = 0;
    bool _shutDown = false;
};

}  // namespace eng

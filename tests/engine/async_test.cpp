/*
 * Checks the engine's coroutine tasks, delays and streams, along with its local dates and random
 * numbers. The task tests share a fixture whose virtual clock moves only when told to, so a wait
 * ends after an exact number of simulated frames and no real time passes. Several tests capture a
 * shared marker and watch it through a weak pointer to see when a suspended task has been freed.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/reactive/observable.h"
#include "engine/runtime/engine.h"

namespace eng {
namespace {

class AsyncTest : public ::testing::Test {
protected:
    VirtualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        auto owned = std::make_unique<VirtualClock>();
        // The pointer is taken before the move; the engine then owns the clock, so it is valid
        // only while the engine lives.
        clock = owned.get();
        engine = std::make_unique<Engine>(std::move(owned));
    }
    // The clock moves first, so the frame already sees the new time. Zero seconds runs a frame in
    // which no time passes.
    void Frame(double seconds = 1.0 / 60) {
        clock->Advance(seconds);
        engine->RunFrame();
    }
};

TEST_F(AsyncTest, TaskRunsToItsFirstWaitInsideTheCall) {
    std::vector<int> steps;
    auto body = [&]() -> Task<> {
        steps.push_back(1);
        co_await NextFrame();
        steps.push_back(2);
    };
    Task<> task = Spawn(body);
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_FALSE(task.IsCompleted());
    Frame();
    Frame();
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(AsyncTest, ScaledDelayStopsWhileTimeScaleIsZeroAndUnscaledDoesNot) {
    bool scaledDone = false;
    bool unscaledDone = false;
    Spawn([&]() -> Task<> {
        co_await Delay(0.5);
        scaledDone = true;
    }).Forget();
    Spawn([&]() -> Task<> {
        co_await Delay(0.5, TimeMode::Unscaled);
        unscaledDone = true;
    }).Forget();
    Frame(0);
    engine->GetTime().SetTimeScale(0);
    // 40 frames of 0.02 s make 0.8 s, past the unscaled delay, while scaled time gains nothing.
    // The later 30 frames add 0.6 s at scale 1, enough for the scaled delay.
    for (int i = 0; i < 40; ++i) {
        Frame(0.02);
    }
    EXPECT_FALSE(scaledDone);
    EXPECT_TRUE(unscaledDone);
    engine->GetTime().SetTimeScale(1);
    for (int i = 0; i < 30; ++i) {
        Frame(0.02);
    }
    EXPECT_TRUE(scaledDone);
}

TEST_F(AsyncTest, ErrorsTravelToTheAwaiterAndUnawaitedFailuresAreLoggedButCancellationsAndRefusalsAreNot) {
    LogCapture log;
    auto failing = []() -> Task<int> {
        co_await NextFrame();
        throw Error("boom");
    };
    std::string caught;
    Spawn([&]() -> Task<> {
        try {
            co_await Spawn(failing);
        } catch (const Error& e) {
            caught = e.what();
        }
    }).Forget();
    // The same failure as above, but nobody awaits it, so it is the one error logged; the awaited
    // one was caught and leaves no trace in the log.
    Spawn(failing).Forget();
    Spawn([]() -> Task<> {
        co_await NextFrame();
        throw RequestRefused("busy");
    }).Forget();
    CancellationSource cancel;
    Spawn([&, token = cancel.Token()]() -> Task<> { co_await Delay(10, TimeMode::Scaled, token); }).Forget();
    Frame();
    Frame();
    cancel.Cancel();
    EXPECT_EQ(caught, "boom");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
    EXPECT_TRUE(log.Contains("busy", LogLevel::Warning)) << "a refused request is worth a warning only";
    EXPECT_EQ(engine->ErrorCount(), 1);
}

TEST_F(AsyncTest, LambdaCapturesOutliveTheTemporaryThatStartedTheTask) {
    std::string result;
    {
        auto text = std::make_shared<std::string>("kept");
        // A coroutine lambda reads its captures from the closure object, which here is a temporary
        // gone before the next frame. Spawn() must therefore keep the closure alive until the task
        // ends, or `*text` would read freed memory.
        Spawn([text, &result]() -> Task<> {
            co_await NextFrame();
            result = *text;
        }).Forget();
    }
    Frame();
    Frame();
    EXPECT_EQ(result, "kept");
}

TEST_F(AsyncTest, AWaitThatCanNeverEndIsCancelledAndFreed) {
    bool cancelled = false;
    auto marker = std::make_shared<int>(0);
    std::weak_ptr<int> watch = marker;
    {
        TaskCompletionSource<int> never;
        // The marker moves into the closure, so its expiry proves the task was freed. Leaving the
        // block destroys the source unset, which cancels the waiter at once, with no frame run.
        Spawn([&cancelled, marker = std::move(marker), task = never.GetTask()]() -> Task<> {
            try {
                co_await task;
            } catch (const OperationCanceled&) {
                cancelled = true;
            }
        }).Forget();
    }
    EXPECT_TRUE(cancelled);
    EXPECT_TRUE(watch.expired());
}

TEST_F(AsyncTest, ShutdownCancelsPendingWaitsAndFreesTheirFrames) {
    auto marker = std::make_shared<int>(0);
    std::weak_ptr<int> watch = marker;
    Spawn([marker = std::move(marker)]() -> Task<> { co_await Delay(1000); }).Forget();
    Frame();
    EXPECT_FALSE(watch.expired());
    engine->Shutdown();
    EXPECT_TRUE(watch.expired());
}

TEST_F(AsyncTest, WhenAllWaitsForEveryTaskAndWhenAnyForTheFirst) {
    std::vector<Task<>> tasks;
    tasks.push_back(Spawn([]() -> Task<> { co_await Delay(0.1); }));
    tasks.push_back(Spawn([]() -> Task<> { co_await Delay(0.3); }));
    // The result is the index of the task that finished first, here 0 for the 0.1 s delay. The
    // loop's bound keeps a failure from hanging the test.
    Task<int> any = WhenAny(tasks);
    Task<> all = WhenAll(tasks);
    for (int i = 0; i < 10 && !any.IsCompleted(); ++i) {
        Frame(0.05);
    }
    EXPECT_EQ(any.Result(), 0);
    EXPECT_FALSE(all.IsCompleted());
    for (int i = 0; i < 10; ++i) {
        Frame(0.05);
    }
    EXPECT_TRUE(all.IsCompleted());
}

TEST_F(AsyncTest, FirstAsyncCompletesWithTheNextValueAndIsCancelledWhenTheStreamGoes) {
    auto subject = std::make_unique<Subject<int>>();
    Task<int> first = FirstAsync<int>(*subject);
    // The wait subscribed when FirstAsync() was called, so it takes 7 and unsubscribes; 8 finds no
    // observer.
    subject->OnNext(7);
    subject->OnNext(8);
    EXPECT_EQ(first.Result(), 7);
    EXPECT_FALSE(subject->HasObservers());

    Task<int> orphan = FirstAsync<int>(*subject);
    subject.reset();
    EXPECT_TRUE(orphan.IsCanceled());
}

TEST(TimeTest, LocalDatesRoundTripAndParse) {
    LocalDateTime date;
    ASSERT_TRUE(LocalDateTime::Parse("2026-03-01T12:30", date));
    EXPECT_EQ(date.hour, 12);
    EXPECT_EQ(LocalDateTime::FromSecondsSinceEpoch(date.SecondsSinceEpoch()), date);
    EXPECT_EQ((LocalDateTime{2026, 3, 1}.DaysSinceEpoch() - LocalDateTime{2026, 2, 28}.DaysSinceEpoch()), 1);
    for (const char* bad : {"2026-13-01", "yesterday", "2026-03-01T25:00", "2026-03-01 12:00"}) {
        EXPECT_FALSE(LocalDateTime::Parse(bad, date)) << bad;
    }
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHoldTheirBounds) {
    Random a(42);
    Random b(42);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.NextUInt(), b.NextUInt());
    }
    for (int i = 0; i < 20000; ++i) {
        // The upper bound is excluded for integers, so 3 is the sole result, while the float check
        // allows 4 itself.
        int n = a.Range(3, 4);
        ASSERT_EQ(n, 3);
        float f = a.Range(3.f, 4.f);
        ASSERT_GE(f, 3.f);
        ASSERT_LE(f, 4.f);
    }
    EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace eng

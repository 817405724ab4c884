/*
 * Drives the bridge that runs backend requests on worker threads and hands their results back to
 * the main loop. Await starts a request and records its end in a shared Outcome, while the test
 * pumps frames until that record is complete. The fake backend can be closed to hold requests
 * inside it, which lets a test fix the moment at which the pool is full, the bridge is destroyed
 * or the engine shuts down. Counters touched by the factories are atomic, since those run on the
 * workers.
 */
#include "core/online/online_backend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/core/errors.h"
#include "engine/runtime/engine.h"
#include "support/fake_backend.h"

namespace lv {
namespace {

using online::BackendError;

/// What became of one request, seen from the task that awaited it.
struct Outcome {
    bool done = false;
    bool cancelled = false;
    std::string value;
    std::string error;
    std::thread::id resumedOn;
};

// The task uses the bridge only to start the call. After that it writes only to the outcome, which
// it co-owns, so it can still be resumed while the bridge is being destroyed.
eng::Task<> Await(IOnlineBackend& bridge, std::shared_ptr<Outcome> outcome) {
    return eng::Spawn([&bridge, outcome]() -> eng::Task<> {
        try {
            outcome->value = co_await bridge.CallAsync<std::string>(
                [](online::IBackend& backend, const std::string& token) { return backend.SignIn(token); });
        } catch (const eng::OperationCanceled&) {
            outcome->cancelled = true;
        } catch (const BackendError& e) {
            outcome->error = e.what();
        }
        outcome->resumedOn = std::this_thread::get_id();
        // Reached after a value, a BackendError or a cancellation alike, so done alone does not
        // mean success.
        outcome->done = true;
    });
}

class OnlineBackendTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the bridge goes first and the engine whose
    // scheduler it uses outlives it.
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    std::shared_ptr<test::FakeBackend> fake = std::make_shared<test::FakeBackend>();
    std::shared_ptr<OnlineBackend> bridge = test::MakeBridge(engine, fake);
};

TEST_F(OnlineBackendTest, AResultOrAnErrorResumesTheAwaitingTaskOnTheMainLoopNeverInsideTheCall) {
    auto signedIn = std::make_shared<Outcome>();
    auto task = Await(*bridge, signedIn);
    // Even once the worker has long finished, only the main loop's next tick completes the task.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(signedIn->done);
    ASSERT_TRUE(test::RunFramesUntil(engine, [&] { return signedIn->done; }));
    EXPECT_EQ(signedIn->value, "u-aaaaaaaa");
    EXPECT_EQ(fake->lastToken, test::FakeToken()) << "the request got the device's token";
    EXPECT_EQ(signedIn->resumedOn, std::this_thread::get_id());

    fake->SetFailing(true, "nobody answers");
    auto refused = std::make_shared<Outcome>();
    auto second = Await(*bridge, refused);
    // A failure takes the same route as a result: it too waits for a frame.
    EXPECT_FALSE(refused->done);
    ASSERT_TRUE(test::RunFramesUntil(engine, [&] { return refused->done; }));
    EXPECT_EQ(refused->error, "nobody answers");
    EXPECT_EQ(refused->resumedOn, std::this_thread::get_id());
}

TEST_F(OnlineBackendTest, ManyRequestsRunSideBySideOnTheWorkersAndAllComplete) {
    // Holds requests inside the fake, so the number running can climb to the pool's size and stay
    // there.
    fake->Close();
    std::vector<std::shared_ptr<Outcome>> outcomes;
    std::vector<eng::Task<>> tasks;
    for (int i = 0; i < 32; ++i) {
        outcomes.push_back(std::make_shared<Outcome>());
        tasks.push_back(Await(*bridge, outcomes.back()));
    }
    ASSERT_TRUE(test::RunFramesUntil(engine, [&] { return fake->Running() == OnlineBackend::kWorkers; }));
    engine.RunFrame();  // the main loop goes on while every worker is held
    fake->Open();
    ASSERT_TRUE(test::RunFramesUntil(
        engine, [&] { return std::all_of(outcomes.begin(), outcomes.end(), [](const auto& o) { return o->done; }); }));
    EXPECT_EQ(fake->Calls(), 32);
    // Equality checks both sides: the pool was filled, and the 32 requests never ran on more
    // threads than it has.
    EXPECT_EQ(fake->MostAtOnce(), OnlineBackend::kWorkers);
    for (const auto& outcome : outcomes) {
        EXPECT_EQ(outcome->value, "u-aaaaaaaa");
    }
}

TEST_F(OnlineBackendTest, TheBackendAndTokenAreMadeOnceOffTheMainLoopAndAFailureToMakeThemFailsOnlyThatRequest) {
    // The factories below run on worker threads while the test reads these from the main loop, so
    // they must be atomic.
    std::atomic<int> made{0};
    std::atomic<int> tokensRead{0};
    std::atomic<bool> madeOnMainLoop{false};
    auto mainLoop = std::this_thread::get_id();
    OnlineBackend lazy(
        engine.GetScheduler(),
        [&]() -> std::unique_ptr<online::IBackend> {
            madeOnMainLoop = madeOnMainLoop || std::this_thread::get_id() == mainLoop;
            // Only the first attempt throws. The failure must not be remembered, or the eight
            // later requests would fail too.
            if (++made == 1) {
                throw BackendError(BackendError::Kind::Unavailable, "the store can't be opened");
            }
            return std::make_unique<test::FakeBackend>();
        },
        [&] {
            ++tokensRead;
            return test::FakeToken();
        },
        true);
    EXPECT_TRUE(lazy.IsBuiltIn());
    EXPECT_EQ(made, 0) << "nothing is made before a request needs it";

    auto first = std::make_shared<Outcome>();
    auto failing = Await(lazy, first);
    ASSERT_TRUE(test::RunFramesUntil(engine, [&] { return first->done; }));
    EXPECT_EQ(first->error, "the store can't be opened");

    // These are started together, so several workers may need the backend at the same moment, yet
    // only one may make it.
    std::vector<std::shared_ptr<Outcome>> later(8, nullptr);
    std::vector<eng::Task<>> tasks;
    for (auto& outcome : later) {
        outcome = std::make_shared<Outcome>();
        tasks.push_back(Await(lazy, outcome));
    }
    ASSERT_TRUE(test::RunFramesUntil(
        engine, [&] { return std::all_of(later.begin(), later.end(), [](const auto& o) { return o->done; }); }));
    for (const auto& outcome : later) {
        EXPECT_EQ(outcome->value, "u-aaaaaaaa");
    }
    // One failed attempt plus one success that the eight later requests share.
    EXPECT_EQ(made, 2);
    EXPECT_EQ(tokensRead, 1);
    EXPECT_FALSE(madeOnMainLoop);
}

TEST_F(OnlineBackendTest, AnUnreadableSignInFileFailsOnlyTheRequestsThatNeedTheTokenAndTellsWhy) {
    std::atomic<int> tokensRead{0};
    OnlineBackend bridgeWithoutToken(
        engine.GetScheduler(), [] { return std::make_unique<test::FakeBackend>(); },
        [&]() -> std::string {
            ++tokensRead;
            throw std::runtime_error("the sign-in file does not hold a valid sign-in token");
        },
        false);
    // Runs one request to its end and returns its outcome, with an empty error meaning success. It
    // uses EXPECT_TRUE because the ASSERT macros return without a value and cannot stand in a
    // lambda that returns one.
    auto run = [&](IOnlineBackend::Request request) {
        auto outcome = std::make_shared<Outcome>();
        auto task = eng::Spawn([&bridgeWithoutToken, outcome, request]() -> eng::Task<> {
            try {
                co_await bridgeWithoutToken.RunAsync(request);
            } catch (const std::exception& e) {
                outcome->error = e.what();
            }
            outcome->done = true;
        });
        EXPECT_TRUE(test::RunFramesUntil(engine, [&] { return outcome->done; }));
        return outcome;
    };

    // The server is up: the health check needs no token, so the game is not taken for offline.
    auto health = run([](online::IBackend& backend, const std::string&) { backend.CheckHealth(); });
    EXPECT_EQ(health->error, "");
    // A request the backend refuses for want of a token fails with the reason the token is missing.
    auto signIn = run([](online::IBackend&, const std::string& token) {
        if (token.empty()) {
            throw BackendError(BackendError::Kind::Unauthorized, "the sign-in token is malformed");
        }
    });
    EXPECT_EQ(signIn->error, "the sign-in file does not hold a valid sign-in token");
    // Other failures stay as they are.
    auto down = run([](online::IBackend&, const std::string&) {
        // An Unavailable error is passed on unchanged, although the token is missing here too.
        throw BackendError(BackendError::Kind::Unavailable, "nobody answers");
    });
    EXPECT_EQ(down->error, "nobody answers");
    EXPECT_EQ(tokensRead, 3) << "each request tries the file again, so a mended file is taken up";
}

TEST_F(OnlineBackendTest, DestroyingTheBridgeWaitsForRunningRequestsAndCancelsEveryWaiterOnce) {
    fake->Close();
    // The destructor blocks this thread while the fake is still closed, so nobody could call Open.
    // The limit lets the held requests end by themselves.
    fake->timeLimit = std::chrono::milliseconds(200);
    std::vector<std::shared_ptr<Outcome>> outcomes;
    std::vector<eng::Task<>> tasks;
    for (int i = 0; i < 6; ++i) {  // four run, two wait in the queue
        outcomes.push_back(std::make_shared<Outcome>());
        tasks.push_back(Await(*bridge, outcomes.back()));
    }
    ASSERT_TRUE(test::RunFramesUntil(engine, [&] { return fake->Running() == OnlineBackend::kWorkers; }));
    bridge.reset();
    EXPECT_EQ(fake->Running(), 0) << "the running requests ended before the bridge did";
    EXPECT_EQ(fake->Calls(), OnlineBackend::kWorkers) << "the queued ones never started";
    for (const auto& outcome : outcomes) {
        // No frame has run since the reset, so the waiters were resumed inside the destructor
        // itself.
        EXPECT_TRUE(outcome->cancelled);
    }
    // Whatever the workers posted before they stopped finds nothing to resume.
    fake->Open();
    for (int i = 0; i < 5; ++i) {
        engine.RunFrame();
    }
    for (const auto& outcome : outcomes) {
        EXPECT_TRUE(outcome->cancelled);
        // A result posted late must not reach a waiter that was already cancelled.
        EXPECT_TRUE(outcome->value.empty());
    }
}

TEST_F(OnlineBackendTest, RequestsThatEndAfterTheEngineShutDownResumeNothing) {
    fake->Close();
    auto outcome = std::make_shared<Outcome>();
    auto task = Await(*bridge, outcome);
    ASSERT_TRUE(test::RunFramesUntil(engine, [&] { return fake->Running() == 1; }));
    engine.Shutdown();
    fake->Open();
    // The engine is already shut down, so this loop only waits for the worker to leave the fake.
    ASSERT_TRUE(test::RunFramesUntil(engine, [&] { return fake->Running() == 0; }));
    // The running count can drop before the worker has posted its result, so this gives it time to
    // do so.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    engine.RunFrame();
    EXPECT_FALSE(outcome->done) << "a shut-down engine runs nothing that was posted to it";
    bridge.reset();
    EXPECT_TRUE(outcome->cancelled) << "the waiter is freed with the bridge";
}

}  // namespace
}  // namespace lv

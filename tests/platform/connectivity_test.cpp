/*
 * Tests the connection watchdog and the notifier that feeds it, each on a virtual clock. The first
 * fixture gives the watchdog a FakeNotifier and a small content folder, then steps time and frames
 * and counts the block scenes in the world. The second fixture injects an online bridge into the
 * real ReachabilityNotifier and refreshes it against a fake backend. In both, the services have to
 * be disposed before the engine they run on is destroyed.
 */
#include "platform/connectivity/internet_connection_check_service.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/core/log.h"
#include "engine/di/container_builder.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "platform/connectivity/reachability_notifier.h"
#include "support/fake_backend.h"
#include "support/temp_folder.h"

namespace lv {
namespace {

/// Readings as the test sets them; a refresh can be made to fail.
class FakeNotifier final : public IReachabilityNotifier {
public:
    void Start() override { started = true; }
    eng::Task<> RefreshAsync() override {
        // Counted before the failure, so a refresh that throws is included. This is no coroutine:
        // the exception leaves the call itself instead of being stored in a task, and the flag
        // clears itself so that the next refresh works again.
        ++refreshes;
        if (failNext) {
            failNext = false;
            throw std::runtime_error("the network stack is confused");
        }
        return eng::CompletedTask();
    }
    [[nodiscard]] bool InternetActive() const override { return internet; }
    [[nodiscard]] bool HostReachable() const override { return host; }

    bool started = false;
    bool internet = true;
    bool host = true;
    bool failNext = false;
    int refreshes = 0;
};

/// An engine over a content folder of the test's own, holding one small block scene, on a virtual clock.
class ConnectivityTest : public ::testing::Test {
protected:
    test::TempFolder root{"lv-connectivity-test"};
    // Points into the clock that the engine owns, so it is valid until the engine is reset in
    // TearDown.
    eng::VirtualClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<FakeNotifier> notifier = std::make_shared<FakeNotifier>();
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<IInternetConnectionCheckService> watchdog;
    eng::LogCapture log;

    void SetUp() override {
        Write("scenes/blocked.json", R"({"objects": [{"name": "Blocked"}]})");
        Write("config/connection.json", R"({"blockScene": "scenes/blocked", "pingCooldown": 10000})");
        // The component type Nothing is there to make the scene fail to load, for the case in
        // which blocking itself goes wrong.
        Write("scenes/broken.json", R"({"objects": [{"name": "Broken", "components": [{"type": "Nothing"}]}]})");
        Write("config/broken_connection.json", R"({"blockScene": "scenes/broken"})");
        auto owned = std::make_unique<eng::VirtualClock>();
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
        engine->AddModule<eng::Content>(root.Path());
        engine->AddModule<eng::SceneLoader>(*engine);
        eng::RegisterRecordAssets<InternetConnectionCheckConfiguration>(*engine);
    }
    void TearDown() override {
        // The scope goes before the engine that its services use. It is null when a test has
        // already disposed and reset it.
        if (scope) {
            scope->Dispose();
        }
        engine.reset();
    }
    void Write(const std::string& file, const std::string& text) {
        std::filesystem::create_directories((root.Path() / file).parent_path());
        std::ofstream(root.Path() / file) << text;
    }
    void Build(const std::string& configuration = "config/connection") {
        eng::ContainerBuilder builder(nullptr);
        // The configuration is loaded by its key, without the .json ending, from the files that
        // SetUp wrote; the tests differ in which one they pass.
        builder.RegisterExisting(
            engine->GetModule<eng::Content>().Load<InternetConnectionCheckConfiguration>(configuration));
        builder.RegisterInstance(notifier).As<IReachabilityNotifier>();
        builder.Register<InternetConnectionCheckService>().As<IInternetConnectionCheckService>();
        scope = builder.Build();
        watchdog = scope->Resolve<IInternetConnectionCheckService>();
    }
    /// Block scenes in the world, counting those being loaded.
    [[nodiscard]] int BlockScenes() const {
        int count = 0;
        for (const auto& scene : engine->GetWorld().Scenes()) {
            // The whole condition is evaluated before the question mark, so a scene adds one if
            // its key matches and it has root objects. A matching scene without roots adds
            // nothing.
            count += scene->Key() == "scenes/blocked" && !scene->Roots().empty() ? 1 : 0;
        }
        return count;
    }
    [[nodiscard]] bool Blocking() const {
        return std::static_pointer_cast<InternetConnectionCheckService>(watchdog)->IsBlocking();
    }
    void Seconds(double seconds) {
        // Time moves in frames of 0.05 seconds. The small margin absorbs rounding: ten additions
        // of 0.05 give slightly less than 0.5, which would otherwise cost an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += 0.05) {
            clock->Advance(0.05);
            engine->RunFrame();
        }
    }
    void Initialize() {
        auto started = watchdog->InitializeAsync();
        // Start-up has to finish inside the call, without a frame being run, even when the
        // connection is down or the first check fails.
        ASSERT_TRUE(started.IsCompleted());
        started.Result();
        EXPECT_TRUE(notifier->started);
    }
};

TEST_F(ConnectivityTest, OfflineAtStartBlocksAtOnceAndEachChangeIsFollowedAtTheNextCheck) {
    Build();
    notifier->host = false;  // the network is there, the backend is not: that is offline
    Initialize();
    EXPECT_TRUE(Blocking()) << "the first check started the load inside the call";
    EXPECT_EQ(notifier->refreshes, 1);
    Seconds(0.5);
    EXPECT_EQ(BlockScenes(), 1);

    // Still offline at the next checks: nothing more is loaded.
    Seconds(20);
    // The cooldown of 10000 makes a check fall due every ten seconds: one at the start, then at
    // about 10 and 20 of the 20.5 seconds run so far.
    EXPECT_EQ(notifier->refreshes, 3);
    EXPECT_EQ(BlockScenes(), 1);

    // Back online: the block goes at the next check, not before. The time scale does not slow the checks.
    engine->GetTime().SetTimeScale(0);
    notifier->host = true;
    // This reaches 29.5 seconds, just short of the check at about 30, so the block is still there
    // although the host is back. The next 1.5 seconds take in that check.
    Seconds(9);
    EXPECT_EQ(BlockScenes(), 1);
    Seconds(1.5);
    EXPECT_FALSE(Blocking());
    EXPECT_EQ(BlockScenes(), 0);

    // Offline again later: a new block scene is loaded.
    notifier->internet = false;
    Seconds(10);
    EXPECT_EQ(BlockScenes(), 1);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
}

TEST_F(ConnectivityTest, AFailedCheckIsLoggedAndPollingGoesOn) {
    Build();
    notifier->failNext = true;
    Initialize();
    EXPECT_TRUE(log.Contains("The connection check failed: the network stack is confused", eng::LogLevel::Error));
    notifier->host = false;
    Seconds(10.5);
    EXPECT_EQ(BlockScenes(), 1) << "the check after the failure ran as usual";
}

TEST_F(ConnectivityTest, ABlockSceneThatCannotLoadIsLoggedAtEachOfflineCheckAndTriedAgain) {
    Build("config/broken_connection");
    notifier->internet = false;
    Initialize();
    Seconds(0.5);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    // A failed load must not leave the service believing that it is blocking, or the next offline
    // check would not try again.
    EXPECT_FALSE(Blocking());
    Seconds(10);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
    notifier->internet = true;
    // The third check finds the connection back and loads nothing, so the error count stays at
    // two.
    Seconds(10);
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
}

TEST_F(ConnectivityTest, DisposingTheScopeEndsTheChecks) {
    Build();
    Initialize();
    scope->Dispose();
    // Keeps TearDown from disposing the scope a second time. The watchdog pointer still holds the
    // service, so it is the disposal and not its destruction that has to stop the checks; thirty
    // seconds would otherwise bring about three more.
    scope.reset();
    notifier->internet = false;
    Seconds(30);
    EXPECT_EQ(notifier->refreshes, 1);
    EXPECT_EQ(BlockScenes(), 0);
}

/// The notifier over the bridge: the built-in backend is always reachable, a server is asked.
class ReachabilityTest : public ::testing::Test {
protected:
    eng::VirtualClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<test::FakeBackend> fake = std::make_shared<test::FakeBackend>();

    ReachabilityTest() {
        auto owned = std::make_unique<eng::VirtualClock>();
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
    }
    std::shared_ptr<ReachabilityNotifier> Make(const std::shared_ptr<IOnlineBackend>& bridge) {
        auto notifier = std::make_shared<ReachabilityNotifier>();
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(bridge).As<IOnlineBackend>();
        auto built = builder.Build();
        // The container is kept so that the fixture's destructor can dispose it while the engine
        // still exists.
        scopes.push_back(built);
        // The notifier is created outside the container, so its dependencies are injected by hand,
        // and this comes before Start.
        built->Inject(*notifier);
        notifier->Start();
        return notifier;
    }
    bool Refresh(ReachabilityNotifier& notifier) {
        auto task = notifier.RefreshAsync();
        EXPECT_TRUE(test::RunFramesUntil(*engine, [&] {
            // Each poll also moves the virtual clock on by a sixtieth of a second, so that engine
            // time passes while the refresh is pending.
            clock->Advance(1.0 / 60);
            return task.IsCompleted();
        }));
        task.Result();
        return notifier.InternetActive() && notifier.HostReachable();
    }
    std::vector<std::shared_ptr<eng::Container>> scopes;
    ~ReachabilityTest() override {
        for (auto& scope : scopes) {
            scope->Dispose();
        }
    }
};

TEST_F(ReachabilityTest, TheBuiltInBackendIsAlwaysReachableAndAServerIsAsked) {
    fake->SetFailing(true);
    auto builtIn = Make(test::MakeBridge(*engine, fake, true));
    EXPECT_TRUE(Refresh(*builtIn));
    // The fake is set to fail, yet the refresh succeeds with no call counted: for the built-in
    // backend the answer is given without asking it.
    EXPECT_EQ(fake->Calls(), 0);

    auto server = Make(test::MakeBridge(*engine, fake));
    EXPECT_FALSE(Refresh(*server));
    fake->SetFailing(false);
    EXPECT_TRUE(Refresh(*server));
    EXPECT_EQ(fake->Calls(), 2);

    // A server that hangs counts as unreachable once its health check's time limit has passed; the frames ran on.
    fake->timeLimit = std::chrono::milliseconds(100);
    fake->Close();
    int before = static_cast<int>(engine->GetTime().FrameCount());
    EXPECT_FALSE(Refresh(*server));
    // More than ten frames passed while the health check hung, so waiting for the time limit did
    // not block the main loop.
    EXPECT_GT(static_cast<int>(engine->GetTime().FrameCount()), before + 10);
    fake->Open();
    EXPECT_TRUE(Refresh(*server));
}

}  // namespace
}  // namespace lv

/*
 * Runs the remote config service and client against a `FakeBackend`, with the cache file in a
 * temporary folder. Each `StartRun` builds a new container over the same file, clock and backend,
 * so a test can play several launches in a row and see what survives between them. Tests set the
 * backend's answer and move the clock first, then start a run and read the values through
 * `config`.
 */
#include "platform/remote_config/remote_config_service.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/di/container_builder.h"
#include "engine/runtime/engine.h"
#include "support/fake_backend.h"
#include "support/temp_folder.h"

namespace lv {
namespace {

// Supplies the local defaults. The price of 30 is what the tests expect whenever no usable remote
// price exists.
class Economy final : public IEconomySettings {
public:
    [[nodiscard]] int RewardPerStar() const override { return 5; }
    [[nodiscard]] int PublishLevelCoinsPrice() const override { return 30; }
};

// The values are JSON text, so the version carries its own quotes and must read back without them.
const std::map<std::string, std::string> kRemote{
    {"level_load_price", "150"}, {"uploading_level_to_cloud", "false"}, {"new_app_version", "\"1.4.0\""}};

class RemoteConfigTest : public ::testing::Test {
protected:
    // Points into the clock that `engine` owns, so it is valid only as long as the engine is.
    eng::VirtualClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<test::FakeBackend> fake = std::make_shared<test::FakeBackend>();
    test::TempFolder data{"lv-remote-config-test"};
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<IRemoteConfigService> config;
    eng::LogCapture log;

    RemoteConfigTest() {
        auto owned = std::make_unique<eng::VirtualClock>(eng::LocalDateTime{2026, 3, 1, 12, 0, 0});
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
    }
    // Disposes the last run's container while the engine, the backend and the temporary folder
    // still exist, since members are destroyed only after this body.
    ~RemoteConfigTest() override { EndRun(); }

    /// A run of the game up to the end of its one fetch, over the same cache file as the runs before it.
    void StartRun() {
        EndRun();
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(test::MakeBridge(*engine, fake)).As<IOnlineBackend>();
        builder.RegisterInstance(std::make_shared<Economy>()).As<IEconomySettings>();
        builder.Register<RemoteConfigClient>(data.Path() / "remote-config.json").As<IRemoteConfigClient>();
        builder.Register<RemoteConfigService>(std::string("0.1.0")).As<IRemoteConfigService>();
        scope = builder.Build();
        config = scope->Resolve<IRemoteConfigService>();
        // The log outlives a run. Without this, the wait below could be satisfied by the previous
        // run's message, and error counts would include earlier runs.
        log.Clear();
        auto started = config->InitializeAsync();
        EXPECT_TRUE(started.IsCompleted()) << "start-up does not wait for the fetch";
        started.Result();
        // Either outcome ends the wait, so a failing backend does not use up the time limit.
        ASSERT_TRUE(test::RunFramesUntil(*engine, [&] {
            return log.Contains("Remote data loaded", eng::LogLevel::Info) ||
                   log.Contains("was unsuccessful", eng::LogLevel::Error);
        }));
    }
    // Does nothing when no run is open, so the first `StartRun` and the destructor can both call
    // it freely.
    void EndRun() {
        if (scope) {
            scope->Dispose();
            scope.reset();
            config.reset();
        }
    }
};

TEST_F(RemoteConfigTest, OfflineTheDefaultsStandAndTheFailedFetchIsLoggedOnce) {
    fake->SetFailing(true);
    StartRun();
    EXPECT_EQ(config->PublishLevelCoinsPrice(), 30);
    EXPECT_TRUE(config->LevelPublishingAllowed());
    EXPECT_EQ(config->NewAppVersion(), "0.1.0") << "so the update notice finds nothing newer";
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("FetchComplete was unsuccessful\nLastFetchStatus: Failure", eng::LogLevel::Error));
}

TEST_F(RemoteConfigTest, FetchedValuesReadOnceActivatedAndARestartWithinTenMinutesServesTheCache) {
    fake->SetRemoteValues(kRemote);
    StartRun();
    EXPECT_TRUE(log.Contains("Remote data loaded and ready for use. Last fetch time 2026-03-01 12:00:00.",
                             eng::LogLevel::Info));
    EXPECT_EQ(config->PublishLevelCoinsPrice(), 150);
    EXPECT_FALSE(config->LevelPublishingAllowed());
    EXPECT_EQ(config->NewAppVersion(), "1.4.0");
    EXPECT_EQ(fake->Calls(), 1);

    // Nine minutes later the backend has other values and is even out of reach: the cache still answers.
    clock->Advance(9 * 60);
    fake->SetRemoteValues({{"level_load_price", "99"}});
    fake->SetFailing(true);
    StartRun();
    // The count is still that of the first run. The logged fetch time is also the first run's,
    // 12:00:00, although the clock now reads 12:09:00.
    EXPECT_EQ(fake->Calls(), 1) << "served from the cache, without asking";
    EXPECT_EQ(config->PublishLevelCoinsPrice(), 150);
    EXPECT_TRUE(log.Contains("Last fetch time 2026-03-01 12:00:00.", eng::LogLevel::Info));

    // Ten minutes after that fetch the cache has expired, and the backend is asked again.
    clock->Advance(60);
    fake->SetFailing(false);
    StartRun();
    // The clock stands at 540 + 60 = 600 seconds after the first fetch, so a cache exactly ten
    // minutes old already counts as expired.
    EXPECT_EQ(fake->Calls(), 2);
    EXPECT_EQ(config->PublishLevelCoinsPrice(), 99);
    EXPECT_TRUE(config->LevelPublishingAllowed()) << "a key the backend no longer sends reads as its default";
    EXPECT_TRUE(log.Contains("Last fetch time 2026-03-01 12:10:00.", eng::LogLevel::Info));
}

TEST_F(RemoteConfigTest, ARemotePriceTheShopCouldNotChargeReadsAsTheDefault) {
    struct Case {
        std::string remote;
        int64_t price;
    };
    // Accepted are whole numbers from 0 to 2147483647, the largest 32-bit int, either bare or
    // inside a JSON string. One more than that falls back to 30, and so does `1e3`, though its
    // value is whole.
    std::vector<Case> cases{
        {"0", 0},           {"2147483647", 2147483647},
        {"\"75\"", 75},     {"-1", 30},
        {"2147483648", 30}, {"99999999999999999999999", 30},
        {"12.5", 30},       {"1e3", 30},
        {"\"cheap\"", 30},  {"true", 30},
        {"null", 30},       {"{}", 30},
        {"not json", 30},
    };
    for (const auto& test : cases) {
        // The cache file is shared by all the cases, so without this step a case would read the
        // price cached by the one before it.
        clock->Advance(11 * 60);  // past the cache
        fake->SetRemoteValues({{"level_load_price", test.remote}});
        StartRun();
        EXPECT_EQ(config->PublishLevelCoinsPrice(), test.price) << test.remote;
    }
}

}  // namespace
}  // namespace lv

/*
 * Runs AnalyticsService against a recording provider and compares the exact lines it logs. A test
 * changes a source, such as the age, a level win or a collected item; the started service answers
 * with an event, which the recorder turns into text for the test to take. The hat shop, saves and
 * collectibles are built in the container together with the service, while the remaining sources
 * are simple objects whose properties and subjects the tests drive by hand. Build has to come
 * before items are collected or hats taken.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/core/errors.h"
#include "engine/di/container_builder.h"
#include "engine/runtime/engine.h"
#include "level/collectibles/collectibles_service_impl.h"
#include "meta/items/item_shops.h"
#include "meta/items_fixture.h"
#include "platform/analytics/analytic_events.h"
#include "platform/analytics/analytics_service.h"
#include "support/temp_folder.h"

namespace lv {
namespace {

/// One logged event, parameters as text: `name key=value key=value`.
using Logged = std::vector<std::string>;

// Stands in for the provider and keeps its calls in the order they arrive, the dependency check
// included, so a test can see that the check came before the first event.
class RecordingAnalytics final : public IAnalyticsSdk {
public:
    eng::Task<bool> CheckDependenciesAsync() override {
        logged.push_back("(check)");
        co_return false;  // the events start all the same
    }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
        std::string line = name;
        for (const auto& parameter : parameters) {
            line += " " + parameter.name + "=";
            // The type shows in the text, so a wrong type fails a comparison just as a wrong value
            // does: the string 5 reads '5', the integer 5 reads 5, and the double 0.25 reads
            // 0.250000f, since std::to_string writes six decimals.
            std::visit(
                [&line](const auto& value) {
                    using T = std::decay_t<decltype(value)>;
                    if constexpr (std::is_same_v<T, std::string>) {
                        line += "'" + value + "'";
                    } else if constexpr (std::is_same_v<T, double>) {
                        line += std::to_string(value) + "f";
                    } else {
                        line += std::to_string(value);
                    }
                },
                parameter.value);
        }
        logged.push_back(line);
    }
    // Hands over the lines and leaves the log empty, so each call covers just what was logged
    // since the one before. Tests also call it and drop the result, to get rid of lines from their
    // own preparation.
    Logged Take() { return std::exchange(logged, {}); }
    Logged logged;
};

class Young final : public IYoungModeService {
public:
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<bool>& YoungModeEnabled() const override { return young; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& AgeAskedThisSession() const override { return age; }
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    eng::ReactiveProperty<bool> young{false};
    eng::ReactiveProperty<int> age{0};
};

// Offers the level state as properties the tests set, and the win and the skip as subjects they
// fire. Loading and restarting do nothing, so a test has to set roadmap, level and attempts itself
// before it fires a win.
class Controller final : public ILevelController {
public:
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<std::string>& CurrentRoadmap() const override { return roadmap; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& CurrentLevel() const override { return level; }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<LevelCompletionStatus>& CurrentLevelStatus() const override {
        return _status;
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& Attempts() const override { return attempts; }
    [[nodiscard]] const eng::IObservable<>& OnLevelWin() const override { return win; }
    [[nodiscard]] const eng::IObservable<>& OnLevelLose() const override { return _lose; }
    [[nodiscard]] const eng::IObservable<int>& OnLevelSkip() const override { return skip; }
    [[nodiscard]] eng::Ref<ILevelContext> CurrentLevelContext() const override { return {}; }
    eng::Task<> LoadLastOpenedLevel() override { return eng::CompletedTask(); }
    eng::Task<> LoadLevel(std::string, int) override { return eng::CompletedTask(); }
    eng::Task<> LoadNextLevel() override { return eng::CompletedTask(); }
    eng::Task<> UnloadLevel() override { return eng::CompletedTask(); }
    void RestartLevel() override {}
    /// As the game's controller does it: the skip, then the win.
    void SkipLevel() override {
        skip.OnNext(level.Value());
        win.OnNext();
    }

    eng::ReactiveProperty<std::string> roadmap{std::string("Normal")};
    eng::ReactiveProperty<int> level{1};
    eng::ReactiveProperty<int> attempts{0};
    eng::Subject<> win;
    eng::Subject<int> skip;

private:
    eng::ReactiveProperty<LevelCompletionStatus> _status;
    eng::Subject<> _lose;
};

// The maps create a counter at 0 when a roadmap is first named, by a test or by the service. A
// test can therefore set a count before the service asks for it, and as std::map doesn't move its
// elements, a reference handed out stays valid when more roadmaps are added.
class Statuses final : public ILevelsStatusService {
public:
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& GetAllStarsCount(const std::string& roadmap) override {
        return stars[roadmap];
    }
    [[nodiscard]] const eng::IReadOnlyReactiveProperty<int>& GetCompletedLevelsCount(
        const std::string& roadmap) override {
        return completed[roadmap];
    }
    void SetLevelStatus(const std::string&, int, LevelCompletionStatus) override {}
    [[nodiscard]] LevelCompletionStatus GetLevelStatus(const std::string&, int) override {
        return LevelCompletionStatus::Locked;
    }
    std::map<std::string, eng::ReactiveProperty<int>> stars;
    std::map<std::string, eng::ReactiveProperty<int>> completed;
};

/// An ads provider of which only the impressions matter here.
class Ads final : public IAdsSdk {
public:
    [[nodiscard]] std::string AppKey() const override { return "test"; }
    void Init(const std::string&) override {}
    void SetPluginVersion(const std::string&) override {}
    void SetMetaData(const std::string&, const std::string&) override {}
    void SetSegment(const AdsSegment&) override {}
    void ValidateIntegration() override {}
    void LoadInterstitial() override {}
    void LoadRewardedVideo() override {}
    void LoadBanner() override {}
    void HideBanner() override {}
    [[nodiscard]] bool IsRewardedVideoAvailable() const override { return false; }
    void ShowRewardedVideo() override {}
    void OnApplicationPause(bool) override {}
    [[nodiscard]] const eng::IObservable<>& OnInitializationCompleted() const override { return _none; }
    [[nodiscard]] const eng::IObservable<std::string>& OnInterstitialReady() const override { return _noText; }
    [[nodiscard]] const eng::IObservable<std::string>& OnInterstitialLoadFailed() const override { return _noText; }
    [[nodiscard]] const eng::IObservable<std::string>& OnRewarded() const override { return _noText; }
    [[nodiscard]] const eng::IObservable<std::string>& OnRewardedShowFailed() const override { return _noText; }
    [[nodiscard]] const eng::IObservable<>& OnRewardedClosed() const override { return _none; }
    [[nodiscard]] const eng::IObservable<>& OnBannerLoaded() const override { return _none; }
    [[nodiscard]] const eng::IObservable<std::optional<AdImpressionData>>& OnImpressionDataReady() const override {
        return impressions;
    }
    eng::Subject<std::optional<AdImpressionData>> impressions;

private:
    eng::Subject<> _none;
    eng::Subject<std::string> _noText;
};

class NoMoney final : public IMoneyService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    eng::ReactiveProperty<int>& CurrentMoney() override { return money; }
    eng::ReactiveProperty<int>& CurrentCoins() override { return money; }
    eng::ReactiveProperty<int> money{0};
};

constexpr const char* kAstronautPiece = "config/collectibles/hat_piece_astronaut";  // three pieces make the hat

/// The analytics service over the real hat shop and collectibles, with the shipped collectibles, and stand-ins for
/// the rest.
class AnalyticsTest : public ::testing::Test {
protected:
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    test::TempFolder data{"lv-analytics-test"};
    std::shared_ptr<RecordingAnalytics> sdk = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<Young> young = std::make_shared<Young>();
    std::shared_ptr<Controller> controller = std::make_shared<Controller>();
    std::shared_ptr<Statuses> statuses = std::make_shared<Statuses>();
    std::shared_ptr<Ads> ads = std::make_shared<Ads>();
    std::shared_ptr<test::TestHats> hats = std::make_shared<test::TestHats>("HatDatabase");
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<ICollectiblesService> collectibles;
    std::shared_ptr<IHatsShop> shop;
    std::shared_ptr<AnalyticsService> analytics;

    AnalyticsTest() {
        engine.AddModule<eng::Content>(std::filesystem::path(LV_SOURCE_DIR) / "content");
        engine.AddModule<eng::SceneLoader>(engine);
        eng::RegisterRecordAssets<CollectibleItemInfo>(engine);
        hats->SetSerializer(BinarySerializer(data.Path()));
        hats->Add("NoHat", 0);
        hats->Add("Bow", 20);
        Hat astronaut;
        astronaut.unlockCollectibleItem = kAstronautPiece;
        hats->Add("Astronaut", 450, astronaut);
    }
    // Disposes the scope while the doubles still exist. A test that has disposed it already leaves
    // `scope` set, so Dispose must accept a second call.
    ~AnalyticsTest() override {
        if (scope) {
            scope->Dispose();
        }
    }

    /// Builds the scope, `change` leaving out or replacing what a test needs to.
    void Build(const std::function<void(eng::ContainerBuilder&)>& change = nullptr) {
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(sdk).As<IAnalyticsSdk>();
        builder.RegisterInstance(young).As<IYoungModeService>();
        builder.RegisterInstance(controller).As<ILevelController>();
        builder.RegisterInstance(ads).As<IAdsSdk>();
        builder.RegisterInstance(std::make_shared<NoMoney>()).As<IMoneyService>();
        builder.RegisterInstance(std::static_pointer_cast<HatDatabase>(hats)).As<HatDatabase>();
        builder.Register<HatsShop>().As<IHatsShop>();
        builder.Register<SaveService>(data.Path()).As<ISaveService>();
        builder.Register<CollectiblesService>().As<ICollectiblesService>();
        builder.Register<AnalyticsService>().AsSelf();
        // A given function takes the place of the statuses' registration and doesn't add to it: an
        // empty one leaves ILevelsStatusService out, and a test that wants another must register
        // it there.
        if (change) {
            change(builder);
        } else {
            builder.RegisterInstance(statuses).As<ILevelsStatusService>();
        }
        scope = builder.Build();
        collectibles = scope->Resolve<ICollectiblesService>();
        // The collectibles are initialized here but analytics is not, so a test can collect items
        // between Build and the start of analytics.
        collectibles->InitializeAsync().Result();
        shop = scope->Resolve<IHatsShop>();
        analytics = scope->Resolve<AnalyticsService>();
    }
    /// Builds and starts analytics, then forgets what start logged.
    void Started() {
        Build();
        analytics->InitialzieAsync().Result();
        sdk->Take();
    }
    std::shared_ptr<CollectibleItemInfo> Item(const std::string& key) {
        return engine.GetModule<eng::Content>().Load<CollectibleItemInfo>(key);
    }
    void Collect(const std::string& key, const std::string& sender, int amount = 1) {
        collectibles->AddCollectible(*Item(key), sender, amount, true);
    }
};

TEST_F(AnalyticsTest, StartChecksTheProviderThenLogsTheStartEventsInOrder) {
    young->age.SetValue(13);  // entered on the age screen in this run
    statuses->completed["Normal"].SetValue(12);
    statuses->completed["Space"].SetValue(2);
    statuses->stars["Normal"].SetValue(30);
    statuses->stars["Space"].SetValue(5);
    Build();
    // Collected before the start, so no collect_item line appears for them. They show up only in
    // the total: 2 posters and 1 hat piece make count=3.
    Collect("config/collectibles/poster_meadow", "Level", 2);
    Collect(kAstronautPiece, "Level", 1);

    analytics->InitialzieAsync().Result();
    EXPECT_EQ(
        sdk->Take(),
        (Logged{"(check)", "coppa enabled='False'", "age value=13", "amount_collectible_plank count=3",
                "levels_complete_count count=12", "levels_complete_count_space_event count=2",
                "all_stars_count roadmap='Normal' count=30", "all_stars_count_space_event roadmap='Space' count=5"}));
    // Start logged seven lines after the check, yet the service holds 11 events. An event may thus
    // start without logging, and the log is no measure of how many are active.
    EXPECT_EQ(analytics->Events().size(), 11U);

    // The completed-level counts are read once, the star totals followed.
    statuses->completed["Normal"].SetValue(13);
    statuses->stars["Normal"].SetValue(33);
    statuses->stars["Space"].SetValue(6);
    // Water gives no line: of the three star totals changed here, just Normal and Space are
    // followed.
    statuses->stars["Water"].SetValue(1);
    EXPECT_EQ(sdk->Take(), (Logged{"all_stars_count roadmap='Normal' count=33",
                                   "all_stars_count_space_event roadmap='Space' count=6"}));
}

TEST_F(AnalyticsTest, AnAgeEnteredThisRunSaysWhetherThePlayerIsAChildAndTheAgeOnlyOfAnAdult) {
    struct Case {
        int age;
        Logged logged;
    };
    // The border lies between 12 and 13. At 12 the log says coppa True and holds the age back; at
    // 13 it says False and adds the age.
    std::vector<Case> cases{
        {0, {}},  // the stored age was used: logged in the run that asked for it
        {5, {"coppa enabled='True'"}},
        {12, {"coppa enabled='True'"}},
        {13, {"coppa enabled='False'", "age value=13"}},
        {70, {"coppa enabled='False'", "age value=70"}},
    };
    Started();
    for (const auto& c : cases) {
        young->age.SetValue(c.age);
        EXPECT_EQ(sdk->Take(), c.logged) << c.age;
    }
}

TEST_F(AnalyticsTest, AWonLevelLogsItsPlaceAndAttemptsAndASkipLogsTheSkipFirst) {
    Started();
    // Roadmap, level and attempts are set before the win fires, because the win carries no data
    // and the event reads them at that moment. Set afterwards, the line would still show Normal,
    // level 1 and 0 attempts.
    controller->roadmap.SetValue("Space");
    controller->level.SetValue(4);
    controller->attempts.SetValue(3);
    controller->win.OnNext();
    EXPECT_EQ(sdk->Take(), (Logged{"level_passed roadmap='Space' level_number=4 attempts=3"}));

    controller->roadmap.SetValue("Normal");
    controller->level.SetValue(7);
    controller->attempts.SetValue(1);
    controller->SkipLevel();
    EXPECT_EQ(sdk->Take(),
              (Logged{"level_skiped level_number=7", "level_passed roadmap='Normal' level_number=7 attempts=1"}));
}

TEST_F(AnalyticsTest, ABoughtHatIsLoggedAndSaidOpenedByItsPiecesOnlyWhenTheyAreAllCollected) {
    struct Case {
        std::string hat;
        int pieces;
        Logged logged;
    };
    // The hat takes three pieces: 2 log the purchase alone, 3 add the opened line, and 4 show that
    // a surplus still counts as complete.
    std::vector<Case> cases{
        {"Bow", 3, {"buy_hat hat_name='Bow'"}},  // a standard hat has no pieces
        {"Astronaut", 2, {"buy_hat hat_name='Astronaut'"}},
        {"Astronaut", 3, {"buy_hat hat_name='Astronaut'", "hat_opened_by_poster hat_name='Astronaut'"}},
        {"Astronaut", 4, {"buy_hat hat_name='Astronaut'", "hat_opened_by_poster hat_name='Astronaut'"}},
    };
    for (const auto& c : cases) {
        // Clears what the pass before saved. Otherwise the 3 pieces collected in the Bow case
        // could join the 2 of the next one and make 5, enough to log the opened line where none is
        // expected.
        std::filesystem::remove_all(data.Path() / "GameData");
        Started();
        Collect(kAstronautPiece, "Level", c.pieces);
        // Drops the collect_item line, so the comparison below sees only what taking the hat logs.
        sdk->Take();
        ASSERT_TRUE(shop->TryTakeFreeItem(c.hat, false));
        EXPECT_EQ(sdk->Take(), c.logged) << c.hat << " with " << c.pieces;
        // Ends this pass's subscriptions before the next scope is built. Both scopes write to the
        // same `sdk`, so a service left running could add its own lines to the next case.
        scope->Dispose();
    }
    Started();
    shop->TryTakeFreeItem("Bow", true);
    EXPECT_TRUE(sdk->Take().empty()) << "a hat given silently is no purchase";
}

TEST_F(AnalyticsTest, EveryCollectionIsLoggedAndOneFromTheHomeScreenIsASecretToo) {
    struct Case {
        std::string key;
        std::string sender;
        int amount;
        Logged logged;
    };
    // The logged name is the last part of the content key, and the amount is what this call adds.
    // Both posters give the same kind of collect_item line; the one sent by MainMenuUI gets a
    // secret_found line after it.
    std::vector<Case> cases{
        {"config/collectibles/poster_meadow",
         "Level_3",
         1,
         {"collect_item item_name='poster_meadow' item_type='Poster' item_amount=1 sender='Level_3'"}},
        {kAstronautPiece,
         "Level_9",
         2,
         {"collect_item item_name='hat_piece_astronaut' item_type='HatWithoutPoster' item_amount=2 sender='Level_9'"}},
        {"config/collectibles/poster_reef",
         "MainMenuUI",
         1,
         {"collect_item item_name='poster_reef' item_type='Poster' item_amount=1 sender='MainMenuUI'",
          "secret_found sender='MainMenuUI' secret_name='poster_reef'"}},
    };
    Started();
    for (const auto& c : cases) {
        Collect(c.key, c.sender, c.amount);
        EXPECT_EQ(sdk->Take(), c.logged) << c.sender;
    }
}

TEST_F(AnalyticsTest, AnAdImpressionIsLoggedOnlyWithItsRevenue) {
    Started();
    // There are two ways to lack a revenue: no data at all, or data with an empty revenue field.
    // Neither may turn into a logged impression worth 0.
    ads->impressions.OnNext(std::nullopt);
    ads->impressions.OnNext(AdImpressionData{"house", "house", "rewarded_video", "house_card", std::nullopt});
    EXPECT_TRUE(sdk->Take().empty());

    ads->impressions.OnNext(AdImpressionData{"mediator", "network", "rewarded_video", "Rewarded_1", 0.25});
    // The unit name carries the format and the format the instance, as the reports have always read them.
    EXPECT_EQ(sdk->Take(), (Logged{"ad_impression ad_platform='mediator' ad_unit_name='rewarded_video' "
                                   "ad_source='network' ad_format='Rewarded_1' currency='USD' value=0.250000f"}));
}

TEST_F(AnalyticsTest, AnEventThatCannotStartFailsStartAndTheEarlierOnesGoOnLogging) {
    Build([](eng::ContainerBuilder&) {});  // no level statuses: the level counts can't start
    auto started = analytics->InitialzieAsync();
    ASSERT_TRUE(started.IsCompleted());
    EXPECT_THROW(started.Result(), eng::ResolveError);
    // No age was entered, so neither coppa nor age is logged. That leaves the item count, 0 here,
    // as the one line from the events that start before the failing level counts.
    EXPECT_EQ(sdk->Take(), (Logged{"(check)", "amount_collectible_plank count=0"}));
    // The list is empty after a failed start although the earlier events stay subscribed, as the
    // next lines show, so it can't tell what is still logging.
    EXPECT_TRUE(analytics->Events().empty());

    Collect("config/collectibles/poster_meadow", "MainMenuUI");
    EXPECT_EQ(sdk->Take().size(), 2U) << "the collection and the secret";
    shop->TryTakeFreeItem("Astronaut", false);
    EXPECT_EQ(sdk->Take(), (Logged{"buy_hat hat_name='Astronaut'"})) << "the hat pieces never started";
}

TEST_F(AnalyticsTest, TheEventsAndTheirSourcesMayGoInEitherOrder) {
    Build();
    // Builds a child scope with its own AnalyticsService, which takes its sources from the parent
    // scope, and returns it so that the caller picks the order of disposal. The service resolved
    // by Build is never started in this test, so it adds no lines.
    auto events = [this] {
        eng::ContainerBuilder builder(scope);
        builder.Register<AnalyticsService>().AsSelf();
        auto child = builder.Build();
        child->Resolve<AnalyticsService>()->InitialzieAsync().Result();
        return child;
    };

    auto first = events();
    first->Dispose();  // the events go first: their sources call them no more
    sdk->Take();
    // Triggers one source after another: a collection, a purchase, a win, an age, a star total and
    // an impression. A subscription to one of them that outlived the disposal would leave a line
    // in the log.
    Collect("config/collectibles/poster_meadow", "MainMenuUI");
    shop->TryTakeFreeItem("Bow", false);
    controller->win.OnNext();
    young->age.SetValue(20);
    statuses->stars["Normal"].SetValue(3);
    ads->impressions.OnNext(AdImpressionData{"mediator", "network", "banner", "Banner_1", 0.5});
    EXPECT_TRUE(sdk->Take().empty());

    auto second = events();
    // Nothing is compared for this order. The test passes if the events can let go of sources that
    // were disposed before them.
    scope->Dispose();  // the sources go first, then the events
    second->Dispose();
}

}  // namespace
}  // namespace lv

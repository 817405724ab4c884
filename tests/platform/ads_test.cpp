/*
 * Plays the advertisement service against the house provider, which shows a scene with a countdown
 * as its video. A test starts both in a container, requests an ad, lets time pass in frames and
 * reads the status from the returned task. The fixture supplies the engine and the card scene, and
 * the outcome depends on whether the countdown ran out, the card was closed or the service was
 * ready.
 */
#include <gtest/gtest.h>

#include "engine/di/container_builder.h"
#include "meta/look/test_young_mode_service.h"
#include "platform/ads/advertisement_service.h"
#include "platform/ads/house_ads_sdk.h"
#include "platform/ads/house_card.h"
#include "ui/popups/popup_components.h"
#include "ui/ui_fixture.h"

namespace lv {
namespace {

class AdsTest : public test::UiTest {
protected:
    void RegisterComponents(eng::ComponentRegistry& registry) override { RegisterPopupComponents(registry); }

    // Writes the card scene, starts the engine, then builds the container and waits for the
    // service to initialize. The provider is registered both as itself and as IAdsSdk, so a test
    // can look at what the service told it through `sdk`.
    void StartAds(bool youngMode = false) {
        Write("scenes/card.json", R"({"objects": [{"name": "Card", "components": [{"type": "Canvas"},
            {"type": "HouseCard", "countdownText": "Count", "closeButton": "Close", "duration": 5}],
            "children": [{"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                         {"name": "Close", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                                          {"type": "Button"}]}]}]})");
        Start();
        eng::ContainerBuilder builder(nullptr);
        builder.Register<TestYoungModeService>(youngMode).As<IYoungModeService>();
        builder.Register<GlobalSettings>().As<IGlobalSettings>();
        builder.Register<HouseAdsSdk>(std::string("house"), std::string("scenes/card")).AsSelf().As<IAdsSdk>();
        builder.Register<AdvertisementService>().AsSelf().As<IAdvertisementService>();
        scope = builder.Build();
        sdk = scope->Resolve<HouseAdsSdk>();
        ads = scope->Resolve<AdvertisementService>();
        Finish(ads->InitializeAsync());
        Frame();
        ASSERT_TRUE(ads->IsInitialized());
    }
    // The service, the provider and the container are let go before the base fixture takes down
    // the engine they work with.
    void TearDown() override {
        ads.reset();
        sdk.reset();
        scope.reset();
        UiTest::TearDown();
    }
    // Finds the card by its component on the root objects of the loaded scenes. Null means that no
    // card is up, which tests use to check that it has gone.
    eng::Ref<HouseCard> Card() {
        for (auto& scene : engine->GetWorld().Scenes()) {
            for (auto& root : scene->Roots()) {
                if (auto card = root->GetComponent<HouseCard>()) {
                    return card;
                }
            }
        }
        return nullptr;
    }

    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<HouseAdsSdk> sdk;
    std::shared_ptr<AdvertisementService> ads;
};

TEST_F(AdsTest, InitializationTellsTheProviderOnceAndRefusesASecondStart) {
    StartAds(true);
    EXPECT_EQ(ErrorOf(ads->InitializeAsync()), "Already initialized");
    // Counted after the refused second call, so 9 entries and one segment also show that it sent
    // nothing again. The size is asserted first because the indexes below rely on it.
    ASSERT_EQ(sdk->MetaData().size(), 9U);
    EXPECT_EQ(sdk->MetaData()[0], (std::pair<std::string, std::string>{"is_child_directed", "true"}));
    EXPECT_EQ(sdk->MetaData()[6], (std::pair<std::string, std::string>{"Pangle_COPPA", "1"}));
    ASSERT_EQ(sdk->Segments().size(), 1U);
    EXPECT_EQ(sdk->Segments()[0].name, "children");
    EXPECT_EQ(sdk->Segments()[0].age, 12);
}

TEST_F(AdsTest, RewardedVideoCompletesOnlyWhenTheCountdownRunsOutInRealTime) {
    StartAds();
    engine->GetTime().SetTimeScale(0);  // a paused game still counts down
    auto shown = ads->ShowRewardedAsync("showHintButton");
    Play(0.5);
    auto card = Card();
    ASSERT_TRUE(card);
    // Together with the 0.5 seconds above this makes 4.8, just short of the card's 5, so the
    // reward must still be pending.
    Play(4.3);
    EXPECT_FALSE(shown.IsCompleted());
    EXPECT_GT(card->Remaining(), 0);
    Finish(shown, 60);
    EXPECT_EQ(shown.Result(), AdvertisementStatus::Completed);
    EXPECT_FALSE(Card());  // the card is gone again
}

TEST_F(AdsTest, ClosingEarlyFailsAndARequestWhileShowingFailsAtOnce) {
    StartAds();
    auto first = ads->ShowRewardedAsync("skipLevelButton");
    Play(1);
    auto second = ads->ShowRewardedAsync("collectX2Button");
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(second.Result(), AdvertisementStatus::Failed);

    auto card = Card();
    ASSERT_TRUE(card);
    card->Object().Find("Close")->GetComponent<eng::Button>()->OnPointerClick({});
    Finish(first, 30);
    EXPECT_EQ(first.Result(), AdvertisementStatus::Failed);
    // Six seconds outlast the full countdown of 5, so a timer still running after the close would
    // have fired by now.
    Play(6);  // the closed card pays nothing later
    EXPECT_FALSE(Card());

    // The next request shows a fresh card.
    auto third = ads->ShowRewardedAsync("shopFreeMoney_25");
    Finish(third, 60 * 7);
    EXPECT_EQ(third.Result(), AdvertisementStatus::Completed);
}

TEST_F(AdsTest, TheGameMayEndWhileAVideoShows) {
    StartAds();
    // A caller that holds the service while it waits, as a screen's button handler does.
    auto waiting = eng::Spawn([service = ads]() -> eng::Task<AdvertisementStatus> {
        co_return co_await service->ShowRewardedAsync("showHintButton");
    });
    Play(1);
    EXPECT_FALSE(waiting.IsCompleted());
    scope->Dispose();
    EXPECT_TRUE(waiting.IsCanceled()) << "the caller is let go, so nothing keeps the other alive";
    // The teardown drops the service, its provider and the engine with the card still up.
}

TEST_F(AdsTest, RewardedVideoIsNotLoadedBeforeTheProviderIsReady) {
    Start();
    eng::ContainerBuilder builder(nullptr);
    builder.Register<TestYoungModeService>(false).As<IYoungModeService>();
    builder.Register<GlobalSettings>().As<IGlobalSettings>();
    // StartAds can't be used here, as it gives an application key and asserts that initialization
    // succeeds.
    builder.Register<HouseAdsSdk>(std::string(""), std::string("scenes/card")).As<IAdsSdk>();
    builder.Register<AdvertisementService>().As<IAdvertisementService>();
    scope = builder.Build();
    auto service = scope->Resolve<IAdvertisementService>();
    Finish(service->InitializeAsync());  // no application key: the provider never starts
    Play(0.2);
    auto shown = service->ShowRewardedAsync("showHintButton");
    ASSERT_TRUE(shown.IsCompleted());
    EXPECT_EQ(shown.Result(), AdvertisementStatus::NotLoaded);
    // The provider never reported back, so the first start still counts as running and the answer
    // differs from the "Already initialized" of a finished one.
    EXPECT_EQ(ErrorOf(service->InitializeAsync()), "Initialization in process");
}

TEST_F(AdsTest, InterstitialWaitsForTheCooldownOfRealTime) {
    StartAds();
    engine->GetTime().SetTimeScale(0);
    struct Case {
        double at;  // seconds since start
        AdvertisementStatus expected;
    };
    // The cooldown ends between 49.9 and 50.5 seconds. The refusal at 49.9 is followed by a
    // success 0.6 seconds later, so a refused request doesn't start the wait anew.
    for (auto [at, expected] : {Case{10, AdvertisementStatus::Failed}, Case{49.9, AdvertisementStatus::Failed},
                                Case{50.5, AdvertisementStatus::Completed}}) {
        while (engine->GetTime().UnscaledTime() < at) {
            // Steps are at most 0.05 seconds, and the last is cut to what remains, so the request
            // isn't made a whole step late.
            Frame(std::min(0.05, at - engine->GetTime().UnscaledTime()));
        }
        auto answer = ads->ShowInterstitialIfNeededAsync();
        ASSERT_TRUE(answer.IsCompleted());
        EXPECT_EQ(answer.Result(), expected) << "at " << at;
    }
}

}  // namespace
}  // namespace lv

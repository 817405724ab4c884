/*
 * Checks when a level shows its solution outright and when it offers the hint button instead. A
 * fake controller publishes the roadmap and level number, the service follows both, and the tests
 * read its two flags. The service is made and disposed through a container scope, as in a real
 * run, while the controller outlives the scope, so a second run starts on the level the first one
 * ended on.
 */
#include "level/hints/level_hint_service.h"

#include <gtest/gtest.h>

#include "engine/di/container_builder.h"

namespace lv {
namespace {

class FakeLevelController final : public ILevelController {
public:
    const eng::IReadOnlyReactiveProperty<std::string>& CurrentRoadmap() const override { return roadmap; }
    const eng::IReadOnlyReactiveProperty<int>& CurrentLevel() const override { return level; }
    const eng::IReadOnlyReactiveProperty<LevelCompletionStatus>& CurrentLevelStatus() const override { return status; }
    // The level property stands in here because no test reads the attempts.
    const eng::IReadOnlyReactiveProperty<int>& Attempts() const override { return level; }
    const eng::IObservable<>& OnLevelWin() const override { return never; }
    const eng::IObservable<>& OnLevelLose() const override { return never; }
    // A reactive property is also an observable of its value, so it can serve as this stream.
    const eng::IObservable<int>& OnLevelSkip() const override { return level; }
    eng::Ref<ILevelContext> CurrentLevelContext() const override { return {}; }
    eng::Task<> LoadLastOpenedLevel() override { return eng::CompletedTask(); }
    eng::Task<> LoadLevel(std::string, int) override { return eng::CompletedTask(); }
    eng::Task<> LoadNextLevel() override { return eng::CompletedTask(); }
    eng::Task<> UnloadLevel() override { return eng::CompletedTask(); }
    void RestartLevel() override {}
    void SkipLevel() override {}
    /// As the controller publishes a load: roadmap first, number second.
    void Load(const std::string& name, int number) {
        // Two separate notifications: in between, the service sees the new roadmap with the old
        // number. Tests check the flags only after both.
        roadmap.SetValue(name);
        level.SetValue(number);
    }
    eng::ReactiveProperty<std::string> roadmap{"Normal"};
    eng::ReactiveProperty<int> level{0};
    eng::ReactiveProperty<LevelCompletionStatus> status;
    eng::Subject<> never;
};

class LevelHintServiceTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeLevelController> controller = std::make_shared<FakeLevelController>();
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<ILevelHintService> service;

    /// A fresh run: the root scope makes the service and the bootstrap initialises it.
    void StartRun() {
        if (scope) {
            // The old service must stop following before a new one is made, as both would listen
            // to the same controller.
            scope->Dispose();
        }
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(controller).As<ILevelController>();
        builder.Register<LevelHintService>().As<ILevelHintService>();
        scope = builder.Build();
        service = scope->Resolve<ILevelHintService>();
        // Initialisation has to be complete before a test reads the flags.
        service->InitializeAsync().Result();
    }
    void SetUp() override { StartRun(); }
    void TearDown() override {
        service.reset();
        scope->Dispose();
    }
    void Expect(bool display) {
        // The two flags are opposites, so exactly one of display and button is on.
        EXPECT_EQ(service->NeedsLevelDisplay().Value(), display);
        EXPECT_EQ(service->NeedsButton().Value(), !display);
    }
};

TEST_F(LevelHintServiceTest, TheFirstTwoLevelsOfTheFirstRoadmapShowTheirSolutionAndTheOthersOfferTheButton) {
    Expect(true);  // nothing loaded yet: level 0 of "Normal"
    struct Case {
        const char* roadmap;
        int level;
        bool display;
    };
    // Both the roadmap and the number count: "Normal" 3 fails on its number, "Water" 2 on its
    // roadmap.
    for (auto [roadmap, level, display] : {Case{"Normal", 1, true}, Case{"Normal", 2, true}, Case{"Normal", 3, false},
                                           Case{"Space", 1, false}, Case{"Water", 2, false}}) {
        SCOPED_TRACE(std::string(roadmap) + " " + std::to_string(level));
        controller->Load(roadmap, level);
        Expect(display);
    }
}

TEST_F(LevelHintServiceTest, AnEarnedHintShowsAtOnceAndOnThatNumberInEveryRoadmapForTheRestOfTheRun) {
    controller->Load("Space", 7);
    service->UnlockOnCurrentLevel();
    Expect(true);
    // The hint was earned in "Space", so the unlock is remembered by number alone.
    controller->Load("Water", 7);
    Expect(true);
    controller->Load("Water", 8);
    Expect(false);

    controller->Load("Water", 7);
    int notified = 0;
    // Subscribed after the load, so the change from level 8 to 7 is not counted.
    auto a = service->NeedsLevelDisplay().SubscribeChanges([&](const bool&) { ++notified; });
    auto b = service->NeedsButton().SubscribeChanges([&](const bool&) { ++notified; });
    service->UnlockOnCurrentLevel();  // again: nothing changes
    EXPECT_EQ(notified, 0);

    StartRun();
    // The controller is still on "Water" 7, where the hint was unlocked in the previous run.
    Expect(false);  // hints are kept in memory only
}

TEST_F(LevelHintServiceTest, DisposingStopsFollowingTheController) {
    controller->Load("Space", 3);
    scope->Dispose();
    controller->Load("Normal", 1);
    // "Normal" 1 would turn the display on if the service were still listening; the flags keep
    // their values from "Space" 3. The service can still be read because the fixture holds its own
    // reference.
    Expect(false);
}

}  // namespace
}  // namespace lv

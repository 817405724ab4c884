/*
 * Checks that the settings and the age gate keep their state across runs of the game.
 * `MetaEngineTest` holds an engine whose preferences live in the test's folder, and `Restart`
 * replaces that engine while the folder and the save service stay. Settings are read back through
 * the save service and their effect through the haptics module; the age is kept in the
 * preferences. For the age gate a fake stands in for both the age screen and the loading overlay,
 * and the test gives the answer by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/device/haptics.h"
#include "engine/di/container_builder.h"
#include "engine/preferences/preferences.h"
#include "engine/runtime/engine.h"
#include "meta/settings/settings_service.h"
#include "meta/young/young_mode_service.h"
#include "meta_fixture.h"

namespace lv {
namespace {

/// A headless engine with haptics and preferences kept in the test's folder.
class MetaEngineTest : public test::SaveTestFolder {
protected:
    void SetUp() override {
        SaveTestFolder::SetUp();
        saves = std::make_shared<test::RecordingSaveService>(_data);
        Restart();
    }
    void TearDown() override {
        // The container and its services go first, while the engine they work with still exists.
        scope.reset();
        engine.reset();
        SaveTestFolder::TearDown();
    }
    /// A new run of the game: a new engine over the same folder.
    void Restart() {
        scope.reset();
        // Without this reset the assignment below would construct the new engine while the old one
        // was still alive.
        engine.reset();
        engine = std::make_unique<eng::Engine>();
        engine->AddModule<eng::Haptics>();
        engine->AddModule<eng::Preferences>(_data);
    }

    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<test::RecordingSaveService> saves;
};

using SettingsTest = MetaEngineTest;

// Hands the container out through `scope`, so the fixture keeps it alive and can drop it before
// the engine. A second call in the same test replaces the container of the first.
std::shared_ptr<SettingsService> StartSettings(std::shared_ptr<eng::Container>& scope,
                                               const std::shared_ptr<test::RecordingSaveService>& saves) {
    eng::ContainerBuilder builder(nullptr);
    builder.RegisterInstance(std::static_pointer_cast<ISaveService>(saves)).As<ISaveService>();
    builder.Register<SettingsService>().As<ISettingsService>().AsSelf();
    scope = builder.Build();
    auto settings = scope->Resolve<SettingsService>();
    settings->InitializeAsync().Result();
    return settings;
}

TEST_F(SettingsTest, AFirstStartHasEverythingOnAndWritesIt) {
    // Switched off beforehand, so finding haptics on later proves that the service turned them on.
    engine->GetModule<eng::Haptics>().SetEnabled(false);
    auto settings = StartSettings(scope, saves);
    EXPECT_TRUE(settings->SoundEnabled().Value());
    EXPECT_TRUE(settings->VibrationEnabled().Value());
    EXPECT_TRUE(settings->MusicEnabled().Value());
    EXPECT_TRUE(engine->GetModule<eng::Haptics>().IsEnabled());
    // Reads the stored copy, since the values in memory alone would not show that anything was
    // written.
    auto saved = saves->Load<SettingsService::Data>("Settings");
    EXPECT_TRUE(saved.SoundEnabled && saved.VibrationEnabled && saved.MusicEnabled);
}

TEST_F(SettingsTest, EachSwitchIsSavedAtOnceAndKeptOverARestart) {
    auto settings = StartSettings(scope, saves);
    // Drops what initialisation wrote, so the count below covers the switches alone: one write for
    // vibration, one for the first music change and none for the repeat.
    saves->TakeWrites();
    settings->VibrationEnabled().SetValue(false);
    EXPECT_FALSE(engine->GetModule<eng::Haptics>().IsEnabled());
    settings->MusicEnabled().SetValue(false);
    settings->MusicEnabled().SetValue(false);
    EXPECT_EQ(saves->TakeWrites().size(), 2U) << "writing the same value again saves nothing";

    Restart();
    settings = StartSettings(scope, saves);
    EXPECT_TRUE(settings->SoundEnabled().Value());
    EXPECT_FALSE(settings->VibrationEnabled().Value());
    EXPECT_FALSE(settings->MusicEnabled().Value());
    // The haptics module is new after `Restart`, so the stored value must have been applied during
    // initialisation.
    EXPECT_FALSE(engine->GetModule<eng::Haptics>().IsEnabled());
}

TEST_F(SettingsTest, AReplacedFileDoesNotChangeTheRunningGame) {
    auto settings = StartSettings(scope, saves);
    // Changes the file behind the service's back; the running service goes on with the values it
    // loaded.
    saves->Save(SettingsService::Data{false, false, false}, "Settings");
    EXPECT_TRUE(settings->SoundEnabled().Value());
    EXPECT_THROW((void)SettingsService{}.SoundEnabled(), eng::Error) << "nothing before initialisation";
}

/// The age screen and the loading overlay, noting what was asked of them.
class FakeScreens final : public INeutralScreenService, public ILoadingScreenService {
public:
    // Completes at once and does not wait for an age. The answer arrives separately through
    // `ages`.
    eng::Task<> ShowAsync() override {
        events.emplace_back("show");
        return eng::CompletedTask();
    }
    [[nodiscard]] const eng::IObservable<int>& OnAgeApplied() const override { return ages; }
    eng::Task<> StartLoading() override {
        events.emplace_back("start loading");
        return eng::CompletedTask();
    }
    eng::Task<> StopLoading() override {
        events.emplace_back("stop loading");
        return eng::CompletedTask();
    }
    std::vector<std::string> events;
    eng::Subject<int> ages;
};

class YoungModeTest : public MetaEngineTest {
protected:
    // One object serves both screen interfaces, so `events` keeps the order of calls across the
    // two. The gate is returned before initialisation, which lets a test look at its first state
    // and at the pending task.
    std::shared_ptr<IYoungModeService> Gate() {
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(screens).As<INeutralScreenService, ILoadingScreenService>();
        builder.Register<YoungModeService>().As<IYoungModeService>();
        scope = builder.Build();
        return scope->Resolve<IYoungModeService>();
    }
    std::shared_ptr<FakeScreens> screens = std::make_shared<FakeScreens>();
};

TEST_F(YoungModeTest, TheFirstStartAsksTheAgeUnderTheOverlayAndStoresIt) {
    // 12 and 13 lie on either side of the limit: 12 is still young, 13 no longer.
    for (auto [age, young] : {std::pair{12, true}, std::pair{13, false}}) {
        // Otherwise the second pass would find the age stored by the first and never ask.
        engine->GetModule<eng::Preferences>().DeleteAll();
        screens->events.clear();
        auto gate = Gate();
        EXPECT_FALSE(gate->YoungModeEnabled().Value());
        auto started = gate->InitializeAsync();
        // The overlay has already stopped while the task is still pending, so it covers the
        // opening of the screen and not the wait for an answer.
        EXPECT_EQ(screens->events, (std::vector<std::string>{"start loading", "show", "stop loading"}));
        EXPECT_FALSE(started.IsCompleted()) << "start-up waits for the answer";
        screens->ages.OnNext(age);
        // The answer resumes the start-up inside `OnNext`. If it did not, the test ends here
        // before asking for the result.
        ASSERT_TRUE(started.IsCompleted());
        started.Result();
        EXPECT_EQ(gate->YoungModeEnabled().Value(), young) << age;
        EXPECT_EQ(gate->AgeAskedThisSession().Value(), age);
        // The default of -1 tells a missing key from a stored age.
        EXPECT_EQ(engine->GetModule<eng::Preferences>().GetInt("userAge", -1), age);
    }
}

TEST_F(YoungModeTest, AStoredAgeDecidesAtOnceWithoutTheScreen) {
    for (auto [age, young] : {std::pair{5, true}, std::pair{12, true}, std::pair{13, false}, std::pair{40, false}}) {
        engine->GetModule<eng::Preferences>().SetInt("userAge", age);
        // The new engine has to read the age back from the folder, not from the memory of the old
        // one.
        Restart();
        auto gate = Gate();
        auto started = gate->InitializeAsync();
        ASSERT_TRUE(started.IsCompleted());
        EXPECT_EQ(gate->YoungModeEnabled().Value(), young) << age;
        // Zero stands for an age that was not asked for in this session.
        EXPECT_EQ(gate->AgeAskedThisSession().Value(), 0);
    }
    // `screens` is shared by the four gates, so one check after the loop covers them all.
    EXPECT_TRUE(screens->events.empty());
}

}  // namespace
}  // namespace lv

#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include <sstream>

#include "app/game_engine.h"
#include "core/scenes/scene_helper.h"
#include "driver.h"
#include "engine/content/scene_loader.h"
#include "level/gameplay/basic_gameplay.h"
#include "level/player/player.h"

namespace lv {
namespace {

/// The first level played by script, as a player would: through pointer events on a virtual clock.
class LevelPlayTest : public ::testing::TestWithParam<std::string> {
protected:
    std::unique_ptr<eng::Engine> engine;
    eng::VirtualClock* clock = nullptr;
    std::shared_ptr<eng::Scene> level;
    eng::Ref<BasicGameplay> context;
    std::ostringstream output;
    test::TempFolder data{"lv-level-play-test"};

    void SetUp() override { Open("levels/Normal/1"); }
    void Open(const std::string& key) {
        engine.reset();
        EngineOptions options;
        options.headless = true;
        options.seed = 3;
        options.launch.dataDir = data.Path();
        auto owned = std::make_unique<eng::VirtualClock>();
        clock = owned.get();
        options.clock = std::move(owned);
        engine = CreateGameEngine(std::move(options));
        level = engine->GetModule<eng::SceneLoader>().Load(key);
        context = level->Find("Level")->GetComponent<BasicGameplay>();
    }
    void TearDown() override { engine.reset(); }

    void Play(const std::string& script) {
        drive::Driver driver(*engine, *clock, output);
        ASSERT_TRUE(driver.Run(drive::ParseScript(script))) << output.str();
    }
    [[nodiscard]] eng::Vec2 CatPosition() const { return level->Find("Cat")->GetTransform().Position(); }
};

TEST_P(LevelPlayTest, TracingTheSolutionWinsWithThreeStars) {
    Open(GetParam());
    Play("wait 1\nstroke hint\nwait 12\n");
    EXPECT_EQ(context->CurrentState(), BasicGameplay::State::GameWon);
    EXPECT_EQ(context->Stars().Value(), 3);
    EXPECT_FALSE(level->Find("Cat")->GetComponent<Player>()->IsHit());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelPlayTest,
                         ::testing::Values("levels/Normal/1", "levels/Normal/2", "levels/Normal/3", "levels/Normal/4",
                                           "levels/Normal/5", "levels/Normal/6", "levels/Normal/10", "levels/Normal/11",
                                           "levels/Space/1", "levels/Space/2", "levels/Space/3", "levels/Water/1",
                                           "levels/Water/2", "levels/Jungle/1", "levels/Jungle/2"),
                         [](const auto& info) {
                             std::string name = info.param.substr(7);
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

TEST_F(LevelPlayTest, AUselessStrokeGetsTheCatStungAndARestartPutsEverythingBack) {
    eng::Vec2 start = CatPosition();
    Play("wait 1\nstroke -4.5,7 -4.2,7.2 -3.9,7 -3.6,7.2\nwait 12\n");
    EXPECT_EQ(context->CurrentState(), BasicGameplay::State::GameLost);
    EXPECT_TRUE(level->Find("Cat")->GetComponent<Player>()->IsHit());

    context->Restart();
    Play("wait 0.5\n");
    EXPECT_EQ(context->CurrentState(), BasicGameplay::State::PreGame);
    EXPECT_FLOAT_EQ(context->DrawingResourceRemaining().Value(), 1);
    EXPECT_EQ(context->Timer().Value(), 7);
    EXPECT_NEAR(Distance(CatPosition(), start), 0, 0.05);
    EXPECT_FALSE(level->Find("Cat")->GetComponent<Player>()->IsHit());
    EXPECT_EQ(level->Find("Hive")->Children().size(), 1u) << "the bees are gone, only the opening stays";

    Play("stroke hint\nwait 10\n");
    EXPECT_EQ(context->CurrentState(), BasicGameplay::State::GameWon);
}

}  // namespace
}  // namespace lv

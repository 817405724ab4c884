#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/content.h"
#include "level/enemies/lava_marker.h"
#include "level/gameplay/basic_gameplay.h"
#include "level/player/player.h"
#include "level_fixture.h"

namespace lv {
namespace {

using test::LevelFixture;

/// The first level with one more line, `entry`, placed among its objects, and the cat lifted 1.5 over the ground so
/// that it drops when play starts.
class HazardTemplatesTest : public LevelFixture {
protected:
    void OpenWith(const nlohmann::json& entry) {
        StartGame();
        auto text = nlohmann::json::parse(engine->GetModule<eng::Content>().ReadText("levels/Normal/1", ".json"));
        for (auto& object : text["objects"]) {
            if (object.value("template", "") == "templates/cat/cat") {
                object["position"] = {0, -3.4};
            }
        }
        text["objects"].push_back(entry);
        level = engine->GetModule<eng::SceneLoader>().LoadFromText("levels/Normal/1", text.dump());
        context = level->Find("Level")->GetComponent<BasicGameplay>();
    }
};

/// Each pool and row of spikes, as a level places it (at a scale, too), takes a cat that drops into it;
/// what a bat or a falling fish looks for is on the same shape.
TEST_F(HazardTemplatesTest, LavaWaterAndSpikesTakeTheCatAtAnyScale) {
    struct Case {
        const char* key;
        eng::Vec2 scale;
    };
    for (auto [key, scale] : {Case{"templates/hazards/lava", {1, 1}}, Case{"templates/hazards/lava", {0.4f, 0.7f}},
                              Case{"templates/hazards/water", {1, 1}}, Case{"templates/hazards/water", {0.47f, 0.87f}},
                              Case{"templates/hazards/spikes", {1, 1}}, Case{"templates/hazards/spikes", {0.5f, 1}}}) {
        SCOPED_TRACE(std::string(key) + " at " + std::to_string(scale.x) + " x " + std::to_string(scale.y));
        OpenWith({{"template", key}, {"position", {0, -4.7}}, {"scale", {scale.x, scale.y}}});
        auto cat = level->Find("Cat");
        Play("wait 0.5\nstroke -4.5,7 -4.2,7.2 -3.9,7 -3.6,7.2\nwait 1\n");
        EXPECT_TRUE(cat->GetComponent<Player>()->IsHit());
        EXPECT_EQ(context->CurrentState(), BasicGameplay::State::GameLost);
    }
    OpenWith({{"name", "Nothing"}});
    auto lava = engine->GetModule<eng::SceneLoader>().Instantiate("templates/hazards/lava", *level);
    EXPECT_TRUE(lava->CompareTag("Damage"));
    EXPECT_TRUE(lava->GetComponent<LavaMarker>()) << "a bat burns in it";
    auto water = engine->GetModule<eng::SceneLoader>().Instantiate("templates/hazards/water", *level);
    ASSERT_TRUE(water->Find("Pool"));
    EXPECT_TRUE(water->Find("Pool")->CompareTag("Water")) << "bats and falling piranhas know it";
}

}  // namespace
}  // namespace lv

/*
 * Plays the masked man's visit with the shipped template: a portal opens, a hand takes the caged
 * item, and the portal closes again. Each test calls Start with the chance of a visit, which
 * builds an engine, loads the template and initialises the man. The tests then send game events
 * and let virtual time pass, reading progress from the scene itself: which objects are active, how
 * large the portal is and whose child the cage is.
 */
#include "level/hazards/masked_man.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/device/display.h"
#include "engine/physics/physics.h"
#include "engine/render/render_components.h"
#include "engine/render/sprite.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/tween/tweens.h"
#include "level/hazards/hazard_components.h"

namespace lv {
namespace {

/// The shipped masked man, placed at (1, -2) and visiting with the chance given.
class MaskedManTest : public ::testing::Test {
protected:
    // Not a SetUp override, because the chance has to be written into the scene text before it is
    // loaded.
    void Start(float chance) {
        auto owned = std::make_unique<eng::VirtualClock>();
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
        auto& content = engine->AddModule<eng::Content>(std::filesystem::path(LV_SOURCE_DIR) / "content");
        auto& loader = engine->AddModule<eng::SceneLoader>(*engine);
        eng::DisplayOptions options;
        options.headless = true;
        auto& display = engine->AddModule<eng::Display>(options);
        auto& physics = engine->AddModule<eng::Physics>();
        physics.SetLayerName(7, "Obstacle");
        // Set before the load, so that layer names in the content can be turned into physics
        // layers.
        loader.SetLayerResolver([&physics](std::string_view name) { return physics.LayerFromName(name); });
        engine->AddModule<eng::Tweens>(*engine);
        eng::RegisterSpriteLoader(content, display);
        eng::RegisterRenderAssets(*engine);
        eng::RegisterRenderComponents(engine->Components());
        eng::RegisterPhysicsComponents(engine->Components());
        RegisterHazardComponents(engine->Components());
        engine->RunFrame();
        // The component entry overrides only the spawn chance; the rest comes from the template.
        scene = loader.LoadFromText("test", R"({"objects": [{"template": "templates/hazards/masked_man",
            "position": [1, -2], "components": [{"type": "MaskedMan", "spawnChance": )" +
                                                std::to_string(chance) + "}]}]}");
        // These raw pointers are owned by the scene, so they must not be used after TearDown.
        root = scene->Roots().front().get();
        man = root->GetComponent<MaskedMan>();
        cage = root->Find("Cage");
        container = root->Find("Container");
        figure = root->Find("Container/Man");
        Seconds(0.1);
        man->OnGameInitialize();
    }
    void TearDown() override { engine.reset(); }

    void Seconds(double seconds) {
        // Adding 0.5 rounds to the nearest step, so 0.1 seconds gives 5 steps even if the division
        // comes out slightly under 5.
        for (int i = 0; i < static_cast<int>(seconds / eng::Time::kFixedStep + 0.5); ++i) {
            clock->Advance(eng::Time::kFixedStep);
            engine->RunFrame();
        }
    }
    // The whole local transform is compared, not just the parent, because a cage taken from a
    // moving hand could keep an offset, a turn or a scale.
    [[nodiscard]] bool CageAtHome() const {
        auto& transform = cage->GetTransform();
        return cage->Parent() == root && transform.LocalPosition() == eng::Vec2{} && transform.Rotation() == 0 &&
               transform.LocalScale() == (eng::Vec2{1, 1});
    }

    eng::VirtualClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::Scene> scene;
    eng::GameObject* root = nullptr;
    eng::GameObject* cage = nullptr;
    eng::GameObject* container = nullptr;
    eng::GameObject* figure = nullptr;
    eng::Ref<MaskedMan> man;
};

TEST_F(MaskedManTest, OpensThePortalTakesTheItemAndClosesAgain) {
    Start(1);
    EXPECT_FALSE(container->ActiveSelf());
    man->OnGameStart();
    EXPECT_TRUE(container->ActiveSelf());
    EXPECT_TRUE(man->IsVisiting());
    Seconds(0.45 + 0.4);  // open, and reaching
    EXPECT_EQ(container->GetTransform().LocalScale(), (eng::Vec2{1, 1}));
    // At 0.85 seconds the portal is fully open but the hand has not reached the cage yet.
    EXPECT_EQ(cage->Parent(), root);
    Seconds(0.5);  // grabbed
    EXPECT_EQ(cage->Parent(), root->Find("Container/Man/Arm/Hand"));
    EXPECT_TRUE(figure->ActiveSelf());
    man->OnGameFinish(false);  // a visit under way plays on
    // About 2.35 seconds in, the figure is hidden while the portal has still to shrink. It is gone
    // by 3.35.
    Seconds(1.0);
    EXPECT_FALSE(figure->ActiveSelf());
    Seconds(1.0);
    EXPECT_FALSE(man->IsVisiting());
    EXPECT_EQ(container->GetTransform().LocalScale(), (eng::Vec2{0, 0}));
}

TEST_F(MaskedManTest, ARestartAtAnyPointPutsTheItemBackAndHidesThePortal) {
    // The moments are the very start, the portal still opening, the item already in the hand, and
    // the time after the visit has ended.
    for (double at : {0.0, 0.3, 1.5, 4.0}) {
        SCOPED_TRACE(at);
        Start(1);
        man->OnGameStart();
        Seconds(at);
        man->OnGameRestart();
        EXPECT_TRUE(CageAtHome());
        EXPECT_FALSE(container->ActiveSelf());
        EXPECT_EQ(container->GetTransform().LocalScale(), (eng::Vec2{0, 0}));
        EXPECT_FALSE(man->IsVisiting());
        Seconds(1);  // nothing of the stopped visit comes back
        EXPECT_TRUE(CageAtHome());

        man->OnGameStart();  // and the next play visits again
        // The grab is over by 1.35 seconds, so after two the cage must be in the hand again.
        Seconds(2);
        EXPECT_NE(cage->Parent(), root);
        TearDown();
    }
}

TEST_F(MaskedManTest, WithNoChanceItNeverComes) {
    Start(0);
    // Several games in a row, since one alone could stay empty by luck if the chance were ignored.
    for (int game = 0; game < 5; ++game) {
        man->OnGameStart();
        Seconds(3);
        EXPECT_FALSE(container->ActiveSelf());
        EXPECT_TRUE(CageAtHome());
        man->OnGameRestart();
    }
}

}  // namespace
}  // namespace lv

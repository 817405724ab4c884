/*
 * Loads the shipped ghost area template through the real scene loader and checks that the
 * controller's radius reaches the child object that shows the area. Content, the headless display
 * and the component types are registered before the first load, since the template is built from
 * them.
 */
#include "level/hazards/ghost_area_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/device/display.h"
#include "engine/render/render_components.h"
#include "engine/render/sprite.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "level/hazards/hazard_components.h"

namespace lv {
namespace {

TEST(GhostAreaControllerTest, ThePlacedTemplateSizesItsAreaToTheAuthoredRadius) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    auto& content = engine.AddModule<eng::Content>(std::filesystem::path(LV_SOURCE_DIR) / "content");
    auto& loader = engine.AddModule<eng::SceneLoader>(engine);
    eng::DisplayOptions options;
    options.headless = true;
    auto& display = engine.AddModule<eng::Display>(options);
    eng::RegisterSpriteLoader(content, display);
    eng::RegisterRenderAssets(engine);
    eng::RegisterRenderComponents(engine.Components());
    RegisterHazardComponents(engine.Components());

    // The empty override keeps the template's own radius of 2, so the diameter is 4. The other
    // sets 1.25, which gives 2.5.
    for (auto [override, diameter] :
         {std::pair{"", 4.f},
          std::pair{R"(, "components": [{"type": "GhostAreaController", "radius": 1.25}])", 2.5f}}) {
        SCOPED_TRACE(override);
        // The override is spliced in right after the template's path, so its leading comma
        // continues the same JSON object.
        auto scene = loader.LoadFromText(
            "test", std::string(R"({"objects": [{"template": "templates/hazards/ghost_area")") + override + "}]}");
        auto& root = *scene->Roots().front();
        auto area = root.GetComponent<GhostAreaController>();
        ASSERT_TRUE(area);
        EXPECT_FLOAT_EQ(area->Radius() * 2, diameter);
        auto* shape = root.Find("Area");
        ASSERT_NE(shape, nullptr);
        // The child's scale is the diameter on both axes, not the radius.
        EXPECT_EQ(shape->GetTransform().LocalScale(), (eng::Vec2{diameter, diameter}));
    }
}

}  // namespace
}  // namespace lv

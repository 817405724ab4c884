/*
 * Checks that a popup scene opened by itself comes up with sample content and hides when closed.
 * The test loads the scene, lets time pass and presses the back button; it does not initialise,
 * fill or show the popup itself, so that work falls to the PopupSceneInstaller on the root object.
 */
#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "harness/popups/popup_scene_installer.h"
#include "ui/popups/popup_components.h"
#include "ui/popups/question_popup.h"
#include "ui/ui_fixture.h"

namespace lv {
namespace {

class StandalonePopupTest : public test::UiTest {
protected:
    void RegisterComponents(eng::ComponentRegistry& registry) override {
        RegisterPopupComponents(registry);
        // Registered in addition to the popup components, because the scene names this type.
        registry.Register<PopupSceneInstaller>("PopupSceneInstaller");
    }
};

TEST_F(StandalonePopupTest, APopupOpenedOnItsOwnShowsWithSamplesAndHidesWhenClosedButStaysLoaded) {
    // The sample text comes from the locale, so the label checked below also shows that this key
    // was looked up.
    Write("locale/en.json", R"({"warning_sample": "A new version is out"})");
    Start();
    auto scene = Load(R"({"objects": [{"name": "Root", "components": [
        {"type": "PopupSceneInstaller", "popupContainer": "Root"}, {"type": "Canvas"},
        {"type": "WarningMessagePopup", "canvas": "Root", "animatedUIPanel": "Root", "text": "Text",
         "backButton": "BackButton"},
        {"type": "AnimatedUIPanel", "targetCanvas": "Root", "panel": "Panel", "canvasSettings": "animations/orders",
         "animation": "animations/fade"}],
        "children": [{"name": "Panel", "components": [{"type": "RectTransform"}], "children": [
            {"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
            {"name": "BackButton", "components": [{"type": "RectTransform"}, {"type": "Image"},
                                                  {"type": "Button"}]}]}]}]})");
    // Leaves time for the installer to start the popup and for its show animation.
    Play(0.5);
    auto& panel = *scene->Roots()[0]->Find("Panel");
    ASSERT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(panel.Find("Text")->GetComponent<eng::Text>()->GetText(), "A new version is out");
    panel.Find("BackButton")->GetComponent<eng::Button>()->OnPointerClick({});
    // Time for the hide animation, after which the panel is inactive.
    Play(0.5);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_FALSE(scene->Roots().empty());  // hidden, not unloaded
}

}  // namespace
}  // namespace lv

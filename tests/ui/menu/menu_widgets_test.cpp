/*
 * Loads small JSON scenes that each hold one menu widget, then checks what the widget did to the
 * objects around it: a label's text, the tint of two sprites, the active flag of a child. The
 * fixture starts the engine first and then adds the render and menu component types, because a
 * scene names its components by type. Where a widget works over time, the test plays some before
 * it reads the scene back.
 */
#include "ui/screens/menu/menu_widgets.h"

#include <gtest/gtest.h>

#include "engine/render/render_components.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/text.h"
#include "ui/screens/menu/menu_screens.h"
#include "ui/ui_fixture.h"

namespace lv {
namespace {

class MenuWidgetsTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Start();
        eng::RegisterRenderComponents(engine->Components());
        RegisterMenuScreenComponents(*engine);
    }
};

TEST_F(MenuWidgetsTest, TheVersionLabelShowsTheGamesVersion) {
    auto scene = Load(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Version", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "?"},
                                           {"type": "ApplicationVersionText"}]}]}]})");
    EXPECT_EQ(scene->Find("Canvas/Version")->GetComponent<eng::Text>()->GetText(), "v.0.1.0");
}

TEST_F(MenuWidgetsTest, ThePromoTintsBothSpritesThroughItsTwoColours) {
    auto scene = Load(R"({"objects": [{"name": "Promo", "components": [{"type": "PromoSceneAnimation",
        "fistStage": [1, 0, 0, 1], "secondStage": [0, 0, 1, 1], "duration": 0.5, "duration2": 0.5,
        "ds1": "Promo/A", "ds2": "Promo/B"}],
        "children": [{"name": "A", "components": [{"type": "SpriteRenderer"}]},
                     {"name": "B", "components": [{"type": "SpriteRenderer"}]}]}]})");
    auto a = scene->Find("Promo/A")->GetComponent<eng::SpriteRenderer>();
    auto b = scene->Find("Promo/B")->GetComponent<eng::SpriteRenderer>();
    // The first stage lasts 0.5 and this plays 0.55, so the second stage may already have taken
    // some red away: with an even blend a tenth of it, from 1.0 down to 0.9. The bounds of 0.8 and
    // 0.2 leave room for that.
    Play(0.55);
    EXPECT_GT(a->GetColor().r, 0.8f);
    EXPECT_GT(b->GetColor().r, 0.8f);
    EXPECT_LT(b->GetColor().b, 0.2f);
    Play(0.55);
    EXPECT_LT(a->GetColor().r, 0.2f);
    EXPECT_GT(a->GetColor().b, 0.8f);
    EXPECT_GT(b->GetColor().b, 0.8f);
}

TEST_F(MenuWidgetsTest, TheSpareEventSystemStaysOffBesideTheEnginesOwn) {
    auto scene = Load(R"({"objects": [{"name": "Enabler", "components": [{"type": "EventSystemEnabler",
        "evenSystem": "Enabler/EventSystem"}], "children": [{"name": "EventSystem", "active": false}]}]})");
    Play(0.05);
    EXPECT_FALSE(scene->Find("Enabler/EventSystem")->ActiveSelf());
}

}  // namespace
}  // namespace lv

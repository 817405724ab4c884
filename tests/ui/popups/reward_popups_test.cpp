/*
 * Checks the two reward popups that close themselves, one showing progress towards a hat and one
 * showing a new poster. The fixture writes small SVG pictures and registers the sprite loader, so
 * the popups load real sprites by key. Each test builds its scene with Root, hands the popup its
 * content before Show, lets time pass and counts OnClosed. OnClosed is just a report: the tests
 * call Hide themselves, and then check what the popup has let go or accepts again.
 */
#include <gtest/gtest.h>

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "ui/popups/popup_components.h"
#include "ui/popups/reward_popups.h"
#include "ui/ui_fixture.h"

namespace lv {
namespace {

// Makes an image with no sprite, so a sprite found on it later was put there by the popup.
std::string ImageObject(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Image"}]})";
}

class RewardPopupsTest : public test::UiTest {
protected:
    void RegisterComponents(eng::ComponentRegistry& registry) override { RegisterPopupComponents(registry); }
    void SetUp() override {
        UiTest::SetUp();
        // There is no cloak picture, matching the hat below that has none.
        for (const char* picture : {"hat", "leg", "tail", "poster-a", "poster-b"}) {
            Write(std::string("art/") + picture + ".svg",
                  R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)");
        }
        Start();
        // Has to follow Start, because it takes the Content and Display modules from the running
        // engine.
        eng::RegisterSpriteLoader(engine->GetModule<eng::Content>(), engine->GetModule<eng::Display>());
    }
    // `component` is one JSON object placed among the root's components, and `children` is a
    // comma-separated list of objects for the panel. Neither may begin or end with a comma.
    std::string Root(const std::string& component, const std::string& children) {
        return R"({"objects": [{"name": "Root", "components": [{"type": "Canvas"}, )" + component +
               R"(, {"type": "AnimatedUIPanel", "targetCanvas": "Root", "panel": "Panel",
                 "canvasSettings": "animations/orders", "animation": "animations/fade"}],
                 "children": [{"name": "Panel", "components": [{"type": "RectTransform"}], "children": [)" +
               children + "]}]}]}";
    }
};

TEST_F(RewardPopupsTest, HatProgressGrowsItsBarByOneStepAndClosesASecondLaterInRealTime) {
    auto scene = Load(Root(R"({"type": "HatProgressPopup", "canvas": "Root", "animatedUIPanel": "Root",
        "hatImage": "Hat", "leftLegImage": "LegL", "rightLegImage": "LegR", "cloakImage": "Cloak", "tailImage": "Tail",
        "progressText": "Count", "progressSlider": "Bar"})",
                           ImageObject("Hat") + "," + ImageObject("LegL") + "," + ImageObject("LegR") + "," +
                               ImageObject("Cloak") + "," + ImageObject("Tail") +
                               R"(, {"name": "Count", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
                                  {"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]})"));
    auto& panel = *scene->Roots()[0]->Find("Panel");
    auto popup = scene->Roots()[0]->GetComponent<HatProgressPopup>();
    auto image = [&](const char* name) { return panel.Find(name)->GetComponent<eng::UiImage>(); };
    auto bar = panel.Find("Bar")->GetComponent<eng::Slider>();
    Finish(popup->InitializeAsync());
    // The cloak's key is left unset, which is how the popup is told that this hat lacks a piece.
    Hat hat;  // no cloak
    hat.sprite.key = "art/hat";
    hat.leg.key = "art/leg";
    hat.tail.key = "art/tail";
    popup->SetHat(hat).SetProgress(2, 4);
    EXPECT_EQ(panel.Find("Count")->GetComponent<eng::Text>()->GetText(), "2 / 4");
    int closed = 0;
    auto sub = popup->OnClosed().Subscribe([&] { ++closed; });

    // With game time stopped, the bar and the closing delay can only move on if they run on real
    // time. The scale stays 0 to the end of the test.
    engine->GetTime().SetTimeScale(0);
    auto show = popup->Show();
    // Loading takes an unknown number of frames, so this waits for the tail's sprite, with a limit
    // of 100 frames so that a failed load ends in failed checks and not in an endless loop.
    for (int i = 0; i < 100 && !image("Tail")->GetSprite(); ++i) {
        Frame();
    }
    // The pictures are in but the bar is still at its starting value; by the end of Show it has
    // grown by 0.125 to 0.75.
    EXPECT_FLOAT_EQ(bar->Value(), 0.625F);
    EXPECT_TRUE(image("LegL")->GetSprite());
    EXPECT_EQ(image("LegL")->GetSprite(), image("LegR")->GetSprite());  // both legs wear the hat's leg
    EXPECT_FALSE(image("Cloak")->GetSprite());
    EXPECT_FLOAT_EQ(image("Cloak")->GetColor().a, 0);  // a missing piece is see-through
    Finish(show, 120);
    EXPECT_FLOAT_EQ(bar->Value(), 0.75F);
    EXPECT_EQ(closed, 0);
    // Brackets the delay: still open 0.9 seconds after Show has finished, closed by 1.1 seconds.
    Play(0.9);
    EXPECT_EQ(closed, 0);
    Play(0.2);
    EXPECT_EQ(closed, 1);

    Finish(popup->Hide(), 60);
    // Hiding must release the loaded pictures and also take them off the images.
    EXPECT_EQ(popup->HeldPictures(), 0U);
    EXPECT_FALSE(image("Hat")->GetSprite());
}

TEST_F(RewardPopupsTest, NewPosterKeepsItsPosterWhileShowingAndClosesItself) {
    auto scene = Load(Root(R"({"type": "NewPosterPopup", "canvas": "Root", "animatedUIPanel": "Root",
                              "image": "Poster"})",
                           ImageObject("Poster")));
    auto popup = scene->Roots()[0]->GetComponent<NewPosterPopup>();
    auto image = scene->Roots()[0]->Find("Panel")->Find("Poster")->GetComponent<eng::UiImage>();
    Finish(popup->InitializeAsync());
    int closed = 0;
    auto sub = popup->OnClosed().Subscribe([&] { ++closed; });
    popup->SetPoster("art/poster-a");
    Finish(popup->Show());
    auto shown = image->GetSprite();
    // Stops here if no sprite arrived, since the rest is about a poster that is being shown.
    ASSERT_TRUE(shown);
    // Ignored while the popup is up: the poster stays "art/poster-a". The same call after Hide,
    // further down, is accepted.
    popup->SetPoster("art/poster-b");
    EXPECT_EQ(popup->Poster(), "art/poster-a");
    // Slightly more than a second, enough for the popup to report its closing once.
    Play(1.1);
    EXPECT_EQ(closed, 1);
    Finish(popup->Hide());
    popup->SetPoster("art/poster-b");
    EXPECT_EQ(popup->Poster(), "art/poster-b");
}

}  // namespace
}  // namespace lv

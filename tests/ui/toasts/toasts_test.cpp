/*
 * Plays toast messages through the real service, loader and view over a small scene, with only the
 * sounds replaced by a recorder. `SetUp` writes the scene and its configuration, starts the engine
 * and wires the services in a container; the test then initialises the service, which brings in
 * the toast scene. Results are read from the panels themselves: scale and alpha tell whether a
 * toast shows, and the label tells what it says.
 */
#include <gtest/gtest.h>

#include "core/config/configurations.h"
#include "engine/di/container_builder.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "ui/toasts/popup_message_view.h"
#include "ui/ui_fixture.h"
#include "ui/ui_recorders.h"

namespace lv {
namespace {

// Builds the JSON of one toast panel. `Panel("Red")` gives an object "Red" with a child "RedText",
// the names that the view's fields refer to. The label starts as "?", so a panel that was never
// written to can be recognised.
std::string Panel(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}],
              "children": [{"name": ")" +
           name + R"(Text", "components": [{"type": "Text", "text": "?"}]}]})";
}

class ToastsTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Write("scenes/toasts.json", R"({"objects": [{"name": "Toasts", "components": [{"type": "Canvas"},
            {"type": "PopupMessageView", "redMessage": "Red", "blueMessage": "Blue", "greenMessage": "Green",
             "levelMessage": "Level", "redText": "RedText", "blueText": "BlueText", "greenText": "GreenText",
             "levelText": "LevelText", "animationTime": 0.25, "showTime": 1}],
            "children": [)" + Panel("Red") +
                                        "," + Panel("Blue") + "," + Panel("Green") + "," + Panel("Level") + "]}]}");
        Write("config/toasts.json", R"({"popupMessageViewScene": "scenes/toasts"})");
        Start();
        eng::RegisterRecordAssets<PopupMessageConfiguration>(*engine);
        eng::ContainerBuilder builder(nullptr);
        // The configuration names the toast scene. It is loaded through the engine's content, so
        // its file has to be written and its type registered before this line.
        builder.RegisterInstance(engine->GetModule<eng::Content>().Load<PopupMessageConfiguration>("config/toasts"));
        builder.RegisterInstance(sounds).As<ISoundService>();
        builder.Register<PopupMessageViewLoader>().As<IPopupMessageViewLoader>();
        builder.Register<PopupMessageService>().As<IPopupMessageService>();
        scope = builder.Build();
        service = scope->Resolve<IPopupMessageService>();
    }
    void TearDown() override {
        // The service and the container, which holds a configuration loaded through the engine,
        // are released before the base class destroys the engine.
        service.reset();
        scope.reset();
        UiTest::TearDown();
    }
    // Looks in the scene loaded last, so it is of use only once the service has been initialised.
    eng::GameObject& Object(const std::string& name) {
        return *engine->GetWorld().Scenes().back()->Roots()[0]->Find(name);
    }
    float Scale(const std::string& name) { return Object(name).GetTransform().LocalScale().x; }
    float Alpha(const std::string& name) { return Object(name).GetComponent<eng::CanvasGroup>()->Alpha(); }
    std::string Label(const std::string& name) {
        return Object(name + "/" + name + "Text").GetComponent<eng::Text>()->GetText();
    }

    std::shared_ptr<test::RecordingSounds> sounds = std::make_shared<test::RecordingSounds>();
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<IPopupMessageService> service;
};

TEST_F(ToastsTest, ToastsCutEachOtherShortAndRedPlaysTheErrorSound) {
    Finish(service->InitializeAsync());
    scope->InjectHierarchy(*engine->GetWorld().Scenes().back()->Roots()[0]);  // as the toast scene's scope does
    for (const char* panel : {"Red", "Blue", "Green", "Level"}) {
        EXPECT_FLOAT_EQ(Scale(panel), 0) << panel;
    }
    engine->GetTime().SetTimeScale(0);  // toasts play on while the game is paused
    service->ShowMessage("Saved!", PopupMessageType::Green);
    // Half a second is past the 0.25 s animation and well inside the 1 s of showing, so the panel
    // is up.
    Play(0.5);
    EXPECT_GT(Scale("Green"), 0.5f);
    EXPECT_EQ(Label("Green"), "Saved!");

    // A red toast ends the green one at once and plays the error sound.
    service->ShowMessage("Not enough money", PopupMessageType::Red);
    // No frame has run since the call, so these checks prove that the switch happens inside
    // `ShowMessage`.
    EXPECT_FLOAT_EQ(Scale("Green"), 0);
    EXPECT_FLOAT_EQ(Alpha("Green"), 0);
    EXPECT_FLOAT_EQ(Alpha("Red"), 1);
    EXPECT_EQ(sounds->played, std::vector<SoundType>{SoundType::ErrorSound});

    // A second red one during the first: the label changes, the panel restarts from 0, the sound plays again.
    Play(0.5);
    service->ShowMessage("Still not enough", PopupMessageType::Red);
    EXPECT_EQ(Label("Red"), "Still not enough");
    EXPECT_FLOAT_EQ(Scale("Red"), 0);
    EXPECT_FLOAT_EQ(Alpha("Red"), 1);
    EXPECT_EQ(sounds->played.size(), 2u);

    // An unknown type changes nothing.
    service->ShowMessage("ignored", static_cast<PopupMessageType>(7));
    EXPECT_EQ(Label("Red"), "Still not enough");
    EXPECT_EQ(sounds->played.size(), 2u);

    // Even with the animation time spent at both ends, 0.25 + 1 + 0.25 = 1.5 s, so after 2 s the
    // toast is over.
    Play(2);
    EXPECT_FLOAT_EQ(Scale("Red"), 0);
    EXPECT_FLOAT_EQ(Alpha("Red"), 0);
    // Blue was never asked for, so its first text shows that no message strayed to it, the one of
    // unknown type included.
    EXPECT_EQ(Label("Blue"), "?");
}

}  // namespace
}  // namespace lv

/*
 * Runs the age screen with injected pointer and wheel input and checks its list, its snapping and
 * gliding, the apply button, and the service and gate that show the screen and wait for an age.
 * AgeScreenTest writes item templates, loads a scene built as JSON text and binds its parts; the
 * later fixtures reuse its input helpers, one serving the scene through the service with a logging
 * overlay, the other running the shipped content. Input is only queued by the inject calls, so a
 * frame has to run before its effect is checked. Item i of the list rests at -105 * i.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/container_builder.h"
#include "engine/preferences/preferences.h"
#include "engine/render/render_components.h"
#include "engine/render/sprite.h"
#include "meta/young/age_screen_components.h"
#include "meta/young/neutral_screen_manager.h"
#include "meta/young/neutral_screen_service.h"
#include "meta/young/snap_scrolling.h"
#include "meta/young/young_mode_service.h"
#include "ui/ui_fixture.h"

namespace lv {
namespace {

constexpr float kStep = 105;  // an item of 100 and a gap of 5

/// A 400 x 500 list at the centre of the game area, over a list of the given number of ages, and an apply
/// button below it; items are 100 high.
std::string AgeScreenScene(int count, float snapSpeed, float threshold = 400) {
    // The numbers are spliced in as text, and std::to_string writes 400 as 400.000000, which JSON
    // accepts. Pressing and releasing the list reaches SnapScrolling only through the
    // PointerEvents entries, and the button starts disabled, so enabling it is left to the
    // manager.
    return R"({"objects": [{"name": "AgeScreen", "components": [
        {"type": "Canvas", "sortingOrder": 100},
        {"type": "NeutralScreenManager", "snapScrollingAge": "List/Content", "applyButton": "Apply"}],
      "children": [
        {"name": "List", "components": [
          {"type": "RectTransform", "sizeDelta": [400, 500]},
          {"type": "Image"},
          {"type": "ScrollArea", "content": "Content"},
          {"type": "PointerEvents", "onPointerDown": [{"target": "Content", "call": "BeginScrolling"}],
                                    "onPointerUp": [{"target": "Content", "call": "EndScrolling"}]}],
         "children": [{"name": "Content", "components": [
          {"type": "RectTransform", "sizeDelta": [400, 100]},
          {"type": "Image", "color": [0, 0, 0, 0]},
          {"type": "SnapScrolling", "count": )" +
           std::to_string(count) + R"(, "snapSpeed": )" + std::to_string(snapSpeed) +
           R"(, "scrollVelocityThreshold": )" + std::to_string(threshold) + R"(,
           "scrollRect": "/AgeScreen/List", "firstElementPrefab": "items/header",
           "defaultElementPrefab": "items/age", "lastElementPrefab": "items/trailer"}]}]},
        {"name": "Apply", "components": [
          {"type": "RectTransform", "sizeDelta": [200, 80], "anchoredPosition": [0, -400]},
          {"type": "Image"}, {"type": "Button", "interactable": false}]}]}]})";
}

std::string Item(const std::string& name, const std::string& label) {
    // The label is inserted without escaping, so it may hold no quotes or backslashes. Its text
    // does not take the pointer, which leaves presses on an item to what lies behind the words.
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "sizeDelta": [300, 100]},
        {"type": "AgeOption", "ageText": "Label"}],
      "children": [{"name": "Label", "components": [{"type": "Text", "text": ")" +
           label + R"(", "raycastTarget": false}]}]})";
}

class AgeScreenTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The scene refers to these three templates by path, so they have to exist before Open
        // loads it.
        Write("items/header.json", Item("Header", "Your age"));
        Write("items/age.json", Item("Age", ""));
        Write("items/trailer.json", Item("Trailer", ""));
    }
    void RegisterComponents(eng::ComponentRegistry& registry) override { RegisterAgeScreenComponents(registry); }

    /// Opens the age screen over 99 ages and lets it build its list.
    void Open(float threshold = 400) {
        Start();
        scene = Load(AgeScreenScene(99, 10, threshold));
        // The list builds its items in frames, not in Load, so Bind and the tests come after these
        // two.
        Steps(2);
        Bind(*scene->Roots()[0]);
    }
    /// Ends the engine, for a test that starts it again.
    void Close() {
        // The test's hold on the scene goes before the engine does.
        scene.reset();
        engine.reset();
    }
    /// Binds the screen's parts once it is loaded, by whichever way.
    void Bind(eng::GameObject& root) {
        // The paths fit a root laid out as in AgeScreenScene; a screen with another layout has to
        // be bound by hand.
        manager = root.GetComponent<NeutralScreenManager>();
        list = root.Find("List/Content")->GetComponent<SnapScrolling>();
        scroll = root.Find("List")->GetComponent<eng::ScrollArea>();
        apply = root.Find("Apply")->GetComponent<eng::Button>();
        content = root.Find("List/Content")->GetComponent<eng::RectTransform>();
    }
    /// Frames of one fixed step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            Frame(0.02);
        }
    }
    eng::Vec2 CentreOf(eng::Component& component) {
        // A position set since the last frame is not yet in the screen rectangles, so the layout
        // is brought up to date before one is read.
        engine->GetModule<eng::UiSystem>().ForceLayout();
        return component.GetComponent<eng::RectTransform>()->ScreenRect().Center();
    }
    void Wheel(float steps) {
        auto& input = engine->GetModule<eng::Input>();
        // The pointer is put over the list first, so that the wheel acts on it. One step is one
        // item, and positive steps lead away from the header: from there, 2 selects item 2.
        input.InjectPointerMove(CentreOf(*scroll));
        input.InjectWheel({0, steps});
        Steps(1);
    }
    void TapApply() {
        auto& input = engine->GetModule<eng::Input>();
        eng::Vec2 at = CentreOf(*apply);
        input.InjectPointerDown(at);
        // Press and release fall in separate frames, so the button sees a full click.
        Steps(1);
        input.InjectPointerUp(at);
        Steps(1);
    }
    /// Presses the list, moves the pointer down the screen by `distance` pixels in `frames` steps and lets go.
    void Fling(float distance, int frames) {
        auto& input = engine->GetModule<eng::Input>();
        eng::Vec2 from = CentreOf(*scroll);
        input.InjectPointerDown(from);
        Steps(1);
        // Starting at 1 makes the last move land on the full distance. Fling(300, 3) moves 100
        // pixels in each 0.02 s frame, a pointer speed of 5000 pixels a second.
        for (int i = 1; i <= frames; ++i) {
            input.InjectPointerMove(from + eng::Vec2{0, distance * static_cast<float>(i) / static_cast<float>(frames)});
            Steps(1);
        }
        // No frame follows, so the caller can read the position at the release, and its next step
        // handles the letting go.
        input.InjectPointerUp(from + eng::Vec2{0, distance});
    }
    float ContentY() const { return content->AnchoredPosition().y; }
    /// The list is at rest on the selected item.
    void ExpectRestingOn(int index) {
        EXPECT_EQ(list->SelectedIndex(), index);
        EXPECT_NEAR(ContentY(), -kStep * static_cast<float>(index), 0.5f);
        // The position has half a pixel of leeway, but the speed must be exactly 0: a list still
        // creeping is not at rest.
        EXPECT_EQ(scroll->Velocity().y, 0);
    }

    std::shared_ptr<eng::Scene> scene;
    eng::Ref<NeutralScreenManager> manager;
    eng::Ref<SnapScrolling> list;
    eng::Ref<eng::ScrollArea> scroll;
    eng::Ref<eng::Button> apply;
    eng::Ref<eng::RectTransform> content;
};

TEST_F(AgeScreenTest, TheListHoldsTheHeaderTheAgesDownToOneAndTheTrailer) {
    Open();
    const auto& options = list->AgeOptions();
    // The header counts as an option with age 0, so 99 ages make 100 options. The trailer is a
    // child of the content but no option.
    ASSERT_EQ(options.size(), 100U);
    ASSERT_EQ(list->PanelPositions().size(), 100U);
    EXPECT_EQ(options[0]->Age(), 0);
    EXPECT_EQ(list->PanelPositions()[0], (eng::Vec2{0, 0}));
    for (size_t i = 1; i < options.size(); ++i) {
        // Ages run down: item 1 is 99, item 42 is 58 and item 99 is 1.
        ASSERT_EQ(options[i]->Age(), 100 - static_cast<int>(i));
        ASSERT_EQ(list->PanelPositions()[i], (eng::Vec2{0, -kStep * static_cast<float>(i)})) << i;
    }
    EXPECT_EQ(options[42]->Object().Find("Label")->GetComponent<eng::Text>()->GetText(), "58");
    EXPECT_EQ(options[0]->Object().Find("Label")->GetComponent<eng::Text>()->GetText(), "Your age");

    auto& children = content->Object().Children();
    ASSERT_EQ(children.size(), 101U) << "the trailer comes after the ages";
    EXPECT_EQ(children.back()->Name(), "Trailer");

    // The header sits at the centre, and the view reaches exactly from the header to age 1.
    EXPECT_EQ(list->GetCurrentElement(), options[0]);
    EXPECT_NEAR(CentreOf(*options[0]).y, CentreOf(*scroll).y, 0.01f);
    // Position 1 is the far end, where item 99 sits at the centre with the content at -105 * 99 =
    // -10395.
    scroll->SetVerticalNormalizedPosition(1);
    Steps(1);
    EXPECT_NEAR(ContentY(), -kStep * 99, 0.01f);
    EXPECT_NEAR(CentreOf(*options[99]).y, CentreOf(*scroll).y, 0.01f);
}

TEST_F(AgeScreenTest, TheApplyButtonWorksOnAnAgeOnly) {
    Open();
    std::vector<int> applied;
    manager->OnUserAgeApplied().Subscribe([&](const int& age) { applied.push_back(age); }).AddTo(*manager);
    std::vector<int> changes;
    list->OnAgeOptionChanged()
        .Subscribe([&](const eng::Ref<AgeOption>& option) { changes.push_back(option->Age()); })
        .AddTo(*manager);

    // Called directly, past the disabled button, so the manager itself has to refuse the header.
    manager->ApplyUserAge();
    EXPECT_TRUE(applied.empty()) << "the header is no age";
    Wheel(1);
    EXPECT_TRUE(apply->IsInteractable());
    TapApply();
    Wheel(-1);
    EXPECT_FALSE(apply->IsInteractable()) << "back on the header";
    manager->ApplyUserAge();
    Wheel(3);
    TapApply();
    EXPECT_EQ(applied, (std::vector<int>{99, 97}));
    // The subscription came after the list was built, so the first selection of the header is not
    // in here. Going back to the header is reported as age 0, and 3 steps from there give 100 - 3
    // = 97.
    EXPECT_EQ(changes, (std::vector<int>{99, 0, 97}));
}

TEST_F(AgeScreenTest, LetGoTheListEasesOntoTheNearestItemTheEarlierOnATie) {
    Open();
    // Halfway between items 2 and 3, where the lower index has to win.
    content->SetAnchoredPosition({0, -kStep * 2.5f});
    Steps(1);
    EXPECT_EQ(list->SelectedIndex(), 2);
    float t = 10 * 0.02f;  // the snap speed times the fixed step
    // Smoothstep: with t = 0.2, s = 3 * 0.04 - 2 * 0.008 = 0.104. One step takes the list from
    // -262.5 that share of the way to -210, so to about -257.04. Each frame eases from the current
    // position, so the gap shrinks by the same share again.
    float s = 3 * t * t - 2 * t * t * t;
    EXPECT_NEAR(ContentY(), -kStep * 2 * s - kStep * 2.5f * (1 - s), 0.01f) << "one step of the ease";
    Steps(100);
    ExpectRestingOn(2);
    EXPECT_EQ(list->GetCurrentElement()->Age(), 98);
}

TEST_F(AgeScreenTest, TheWheelMovesTheListByItemsAndItSnaps) {
    Open();
    Wheel(2);
    EXPECT_EQ(list->SelectedIndex(), 2);
    Steps(100);
    ExpectRestingOn(2);

    // Off the centre, a step moves it one item on, and the list eases onto that item.
    content->SetAnchoredPosition({0, -kStep * 2 - 30});
    // From -240 one item on is -345, and item 3 at -315 is the nearest. One step of the ease
    // leaves about 27 of those 30 pixels, so the check for more than 20 tells easing from jumping.
    Wheel(1);
    EXPECT_EQ(list->SelectedIndex(), 3);
    EXPECT_GT(std::fabs(ContentY() + kStep * 3), 20.f);
    Steps(100);
    ExpectRestingOn(3);

    // Towards the player, past either end, it stops at the end.
    Wheel(-10);
    Steps(100);
    ExpectRestingOn(0);
    // Far more steps than items, to show that the list stops at the last age.
    Wheel(500);
    Steps(100);
    ExpectRestingOn(99);
    EXPECT_EQ(list->GetCurrentElement()->Age(), 1);
}

TEST_F(AgeScreenTest, AFlungListGlidesUntilItIsSlowThenEasesOntoTheNearestAge) {
    struct Case {
        float threshold;
        bool glides;
    };
    // The same fling twice: over a threshold of 400 it is let glide, while 100000 is out of its
    // reach, so there the list has to snap as soon as it is let go.
    for (Case c : {Case{400, true}, Case{100000, false}}) {
        Open(c.threshold);
        Fling(300, 3);
        float released = ContentY();
        bool wasFast = false;
        int nearestWhenSlow = -1;
        for (int frame = 0; frame < 300 && nearestWhenSlow < 0; ++frame) {
            // Speed and position are read before the step, because the list decides by the speed
            // that it finds when the frame begins.
            float speed = std::fabs(scroll->Velocity().y);
            float before = ContentY();
            Steps(1);
            if (speed > 400) {
                wasFast = true;
            }
            if (speed > c.threshold) {
                // Only the glide moves it: by this frame's velocity.
                ASSERT_TRUE(scroll->Inertia()) << frame;
                ASSERT_NEAR(ContentY() - before, scroll->Velocity().y * 0.02f, 0.01f) << "no snapping, frame " << frame;
            } else if (!scroll->Inertia()) {
                // Inertia switched off marks the moment the ease takes over. The item selected
                // then is the one it has to come to rest on, and setting it ends the loop.
                nearestWhenSlow = list->SelectedIndex();
            }
        }
        ASSERT_TRUE(wasFast) << "the drag was a fling";
        ASSERT_GE(nearestWhenSlow, 0);
        Steps(150);
        ExpectRestingOn(nearestWhenSlow);
        // Turns a position back into an item: -320 gives 320 / 105 = 3.05, so item 3.
        int releasedAt = static_cast<int>(std::lround(-released / kStep));
        if (c.glides) {
            EXPECT_GT(nearestWhenSlow, releasedAt + 3) << "it went on well past where it was let go";
        } else {
            EXPECT_LE(std::abs(nearestWhenSlow - releasedAt), 1) << "snapped where it was let go";
        }
        engine.reset();
    }
}

TEST_F(AgeScreenTest, AtAnEndTheListStopsGlidingEvenWhenFast) {
    struct Case {
        int from;
        float distance;  // down the screen moves the list towards the ages
        int end;
    };
    // Both starts lie three items, 315 pixels, from their end, so a drag of 400 carries the list
    // past it while it is still fast.
    for (Case c : {Case{3, -400, 0}, Case{96, 400, 99}}) {
        Open();
        Wheel(static_cast<float>(c.from));
        Steps(100);
        Fling(c.distance, 3);
        bool checked = false;
        for (int frame = 0; frame < 60 && !checked; ++frame) {
            float speed = std::fabs(scroll->Velocity().y);
            // Read before the step together with the speed, so the check below concerns a frame
            // that began past the end and above the threshold of 400.
            bool beyond = ContentY() >= 0 || ContentY() <= -kStep * 99;
            Steps(1);
            if (beyond && speed > 400) {
                EXPECT_FALSE(scroll->Inertia()) << "the end " << c.end << " switches the glide off, fast as it is";
                checked = true;
            }
        }
        // Without this the loop could run out with nothing checked and the test would still pass.
        ASSERT_TRUE(checked) << "the list reached the end " << c.end << " fast";
        Steps(150);
        ExpectRestingOn(c.end);
        Close();
    }
}

/// The loading overlay, noting whether the age screen was up when it went down.
class Overlay final : public ILoadingScreenService {
public:
    eng::Task<> StartLoading() override {
        events.emplace_back("raise");
        return eng::CompletedTask();
    }
    eng::Task<> StopLoading() override {
        // The text depends on the screen's state at this very moment, which lets a test tell an
        // overlay lowered over the finished screen from one lowered too early or after a failure.
        // The screen member must be set by then.
        events.emplace_back(screen->IsShown() ? "lower over the screen" : "lower");
        return eng::CompletedTask();
    }
    std::vector<std::string> events;
    std::shared_ptr<NeutralScreenService> screen;
};

class NeutralScreenServiceTest : public AgeScreenTest {
protected:
    void Serve(const std::string& sceneJson) {
        // Scene and configuration are written before the engine starts, and the configuration's
        // record type is registered before the builder loads it.
        Write("scenes/age.json", sceneJson);
        Write("config/neutral.json", R"({"neutralScreenScene": "scenes/age"})");
        Start();
        engine->AddModule<eng::Preferences>(root / "data");
        eng::RegisterRecordAssets<NeutralScreenConfiguration>(*engine);
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(engine->GetModule<eng::Content>().Load<NeutralScreenConfiguration>("config/neutral"));
        builder.Register<NeutralScreenService>().As<INeutralScreenService>().AsSelf();
        builder.RegisterInstance(overlay).As<ILoadingScreenService>();
        builder.Register<YoungModeService>().As<IYoungModeService>();
        scope = builder.Build();
        // The overlay has to watch the very service that the gate uses, so it is resolved from the
        // same container.
        overlay->screen = scope->Resolve<NeutralScreenService>();
    }
    eng::GameObject* ShownRoot() {
        // Searches the loaded scenes instead of asking the service, so it shows whether the screen
        // is really there. The pointer owns nothing and is nullptr when no such root is left.
        for (auto& loaded : engine->GetWorld().Scenes()) {
            for (auto& object : loaded->Roots()) {
                if (object->Name() == "AgeScreen" && !object->IsDestroyed()) {
                    return object.get();
                }
            }
        }
        return nullptr;
    }
    void TearDown() override {
        scope.reset();
        AgeScreenTest::TearDown();
    }
    std::shared_ptr<Overlay> overlay = std::make_shared<Overlay>();
    std::shared_ptr<eng::Container> scope;
};

TEST_F(NeutralScreenServiceTest, TheFirstStartWaitsForTheAgeAppliedOnTheScreenWhichThenGoes) {
    Serve(AgeScreenScene(99, 10));
    auto gate = scope->Resolve<IYoungModeService>();
    std::vector<int> heard;
    auto heardSubscription = overlay->screen->OnAgeApplied().Subscribe([&](const int& age) { heard.push_back(age); });
    auto started = gate->InitializeAsync();
    // Frames for the scene to load. The screen is up by then, but the gate's task stays open until
    // an age is applied.
    Steps(3);
    ASSERT_NE(ShownRoot(), nullptr);
    EXPECT_EQ(overlay->events, (std::vector<std::string>{"raise", "lower over the screen"}));
    EXPECT_FALSE(started.IsCompleted());

    Bind(*ShownRoot());
    // Item i holds age 100 - i, so 88 steps from the header select age 12.
    Wheel(100 - 12);
    TapApply();
    ASSERT_TRUE(started.IsCompleted());
    started.Result();
    EXPECT_TRUE(gate->YoungModeEnabled().Value());
    EXPECT_EQ(gate->AgeAskedThisSession().Value(), 12);
    // The fallback of -1 would show that no age had been stored.
    EXPECT_EQ(engine->GetModule<eng::Preferences>().GetInt("userAge", -1), 12);
    EXPECT_FALSE(overlay->screen->IsShown());
    Steps(2);
    EXPECT_EQ(ShownRoot(), nullptr) << "the screen is unloaded after the answer";
    EXPECT_EQ(heard, (std::vector<int>{12}));
}

TEST_F(NeutralScreenServiceTest, AScreenWithoutOneManagerAtItsRootFailsTheGateLowersTheOverlayAndIsUnloaded) {
    struct Case {
        std::string scene;
        std::string error;
    };
    std::string screen = AgeScreenScene(99, 10);
    // The first and last square brackets enclose the objects array; the next line strips them,
    // which leaves the root object's text alone.
    std::string object = screen.substr(screen.find('['), screen.rfind(']') - screen.find('[') + 1);
    object = object.substr(1, object.size() - 2);  // the one root object
    std::string copy = object;                     // with names of its own
    // Renaming keeps the two screens apart, since the list refers to its scroll area by the
    // absolute path "/AgeScreen/List", which becomes "/Copy/Ages". Matching heeds case, so keys
    // such as "content" and "applyButton" stay. The search goes on from the replaced spot and
    // ends, because no new name contains the one it replaces.
    for (auto [from, to] : {std::pair{"AgeScreen", "Copy"}, {"List", "Ages"}, {"Content", "Items"}, {"Apply", "Use"}}) {
        for (size_t at = copy.find(from); at != std::string::npos; at = copy.find(from, at)) {
            copy.replace(at, std::string(from).size(), to);
        }
    }
    std::string plain = R"({"name": "AgeScreen", "components": [{"type": "Canvas"}]})";
    // The first scene has the right root name but no manager, the second has two roots with a
    // manager each; both have to fail, each with its own message.
    for (const Case& c : {Case{R"({"objects": [)" + plain + "]}", "Can't find instance of type NeutralScreenManager"},
                          Case{R"({"objects": [)" + object + "," + copy + "]}",
                               "Found multiple instances of type NeutralScreenManager"}}) {
        Serve(c.scene);
        // Both cases share one overlay, so the log of the case before is dropped.
        overlay->events.clear();
        auto gate = scope->Resolve<IYoungModeService>();
        auto shown = gate->InitializeAsync();
        // The limit of 10 frames makes a gate that never finishes fail the assertion below instead
        // of hanging the test.
        for (int frame = 0; frame < 10 && !shown.IsCompleted(); ++frame) {
            Steps(1);
        }
        ASSERT_TRUE(shown.IsCompleted());
        EXPECT_EQ(ErrorOf(shown), c.error);
        EXPECT_EQ(overlay->events, (std::vector<std::string>{"raise", "lower"})) << "no overlay is left up";
        EXPECT_FALSE(overlay->screen->IsShown());
        Steps(2);
        EXPECT_EQ(ShownRoot(), nullptr);
        // The container goes before its engine, and the next case builds both anew.
        scope.reset();
        Close();
    }
}

/// The age screen that the game ships, named by its configuration, over the game's own content.
class ShippedAgeScreenTest : public AgeScreenTest {
protected:
    void StartShipped() {
        auto owned = std::make_unique<eng::VirtualClock>();
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
        // Reads the game's own content folder instead of the files that SetUp wrote, so the engine
        // is put together here. Modules that take others as arguments, such as the UiSystem with
        // graphics and input, have to come after them.
        auto& content = engine->AddModule<eng::Content>(eng::Content::FindRoot());
        engine->AddModule<eng::SceneLoader>(*engine);
        eng::DisplayOptions options;
        options.headless = true;
        auto& display = engine->AddModule<eng::Display>(options);
        auto& input = engine->AddModule<eng::Input>(display);
        engine->AddModule<eng::Tweens>(*engine);
        auto& graphics = engine->AddModule<eng::Graphics>(display);
        engine->AddModule<eng::UiSystem>(graphics, input);
        engine->AddModule<eng::Localization>(content, "en");
        eng::RegisterSpriteLoader(content, display);
        eng::RegisterRenderAssets(*engine);
        eng::RegisterRenderComponents(engine->Components());
        eng::RegisterWidgetComponents(engine->Components());
        RegisterUiComponents(*engine);
        RegisterAgeScreenComponents(engine->Components());
        eng::RegisterRecordAssets<NeutralScreenConfiguration>(*engine);
    }
};

TEST_F(ShippedAgeScreenTest, TheConfiguredScreenAsksAndHandsOnTheAge) {
    StartShipped();
    eng::ContainerBuilder builder(nullptr);
    // Only the configuration and the service are registered, so showing the screen has to work
    // without a loading overlay or the gate.
    builder.RegisterInstance(
        engine->GetModule<eng::Content>().Load<NeutralScreenConfiguration>("config/neutral_screen_configuration"));
    builder.Register<NeutralScreenService>().As<INeutralScreenService>();
    auto scope = builder.Build();
    auto screen = scope->Resolve<INeutralScreenService>();
    std::vector<int> heard;
    auto listening = screen->OnAgeApplied().Subscribe([&](const int& age) { heard.push_back(age); });
    auto shown = screen->ShowAsync();
    Steps(3);
    // ShowAsync is done once the screen is up, unlike the gate's InitializeAsync, which waits for
    // the answer.
    ASSERT_TRUE(shown.IsCompleted());
    shown.Result();

    auto& world = engine->GetWorld();
    eng::GameObject* root = nullptr;
    for (auto& loaded : world.Scenes()) {
        for (auto& object : loaded->Roots()) {
            // Found by its component, so the test does not depend on the name of the shipped root.
            if (object->GetComponent<NeutralScreenManager>()) {
                root = object.get();
            }
        }
    }
    ASSERT_NE(root, nullptr);
    // Bound by hand, because here the list lies under Picker and Bind's paths would not find it.
    manager = root->GetComponent<NeutralScreenManager>();
    list = root->Find("Picker/List/Content")->GetComponent<SnapScrolling>();
    scroll = root->Find("Picker/List")->GetComponent<eng::ScrollArea>();
    apply = root->Find("Apply")->GetComponent<eng::Button>();
    content = root->Find("Picker/List/Content")->GetComponent<eng::RectTransform>();
    EXPECT_FALSE(apply->IsInteractable()) << "nothing to apply on the header";
    // A real tap on the disabled button, which has to leave the age unreported.
    TapApply();
    EXPECT_TRUE(heard.empty());

    Wheel(100 - 12);
    // Gives the list time to settle, so the age is read at rest.
    Steps(60);
    EXPECT_EQ(list->GetCurrentElement()->Age(), 12);
    EXPECT_TRUE(apply->IsInteractable());
    TapApply();
    EXPECT_EQ(heard, (std::vector<int>{12}));
    Steps(2);
    // The Ref turns false once its object is destroyed, which shows that the service unloaded the
    // scene after the answer.
    EXPECT_FALSE(manager) << "the screen is gone";
    scope.reset();
}

}  // namespace
}  // namespace lv

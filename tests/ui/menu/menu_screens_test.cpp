/*
 * Exercises the menu screens, the bee overlay and the address opener by loading small JSON scenes,
 * tapping their buttons and reading what the fakes recorded. The fixture writes the button
 * templates, starts the engine and binds its fakes into a container; Open then loads a scene,
 * injects it and initialises the screen. A tap makes the screen ask the shared state machine for a
 * state, and the test reads the target screen, popup or level from that state. Where the state
 * carries a setup callback, the test runs it against a spy to see what the next screen would be
 * told. The fakes belong to the fixture, so a test can prepare progress, marks or settings before
 * opening a screen and read them again afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/di/container_builder.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/widgets/pointer.h"
#include "flow/app_states.h"
#include "flow/pending_states.h"
#include "flow/popup_state.h"
#include "ui/screens/menu/menu_screens.h"
#include "ui/ui_fixture.h"
#include "ui/ui_recorders.h"

namespace lv {
namespace {

// Gives the menus their star counts and level statuses. Both counts come from the same property
// whatever the roadmap, so a test sets one number and every counter reads it.
class FakeProgress final : public ILevelsStatusService {
public:
    const eng::IReadOnlyReactiveProperty<int>& GetAllStarsCount(const std::string& /*roadmap*/) override {
        return stars;
    }
    const eng::IReadOnlyReactiveProperty<int>& GetCompletedLevelsCount(const std::string& /*roadmap*/) override {
        return stars;
    }
    void SetLevelStatus(const std::string& /*roadmap*/, int /*level*/, LevelCompletionStatus /*status*/) override {
        ADD_FAILURE() << "the menus change no progress";
    }
    LevelCompletionStatus GetLevelStatus(const std::string& roadmap, int level) override {
        auto found = statuses.find({roadmap, level});
        // A level without an entry counts as locked, so a test lists only the levels that are open
        // or won.
        return found == statuses.end() ? LevelCompletionStatus::Locked : found->second;
    }
    // Keyed by roadmap and zero-based level: {"Normal", 24} is the level the player sees as 25.
    std::map<std::pair<std::string, int>, LevelCompletionStatus> statuses;
    eng::ReactiveProperty<int> stars{0};
};

// Marks are keyed by level alone, so a mark applies to that index in every roadmap. Writes from
// the screens are dropped, which keeps the marks as the test set them.
class FakeMarks final : public ILevelNotificationService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    int CurrentLevelIndex() const override { return 0; }
    LevelNotification GetLevelNotificationState(int level, const std::string& /*roadmap*/) const override {
        auto found = marks.find(level);
        return found == marks.end() ? LevelNotification::None : found->second;
    }
    void SetLevelNotificationState(int /*level*/, LevelNotification /*state*/,
                                   const std::string& /*roadmap*/) override {}
    std::map<int, LevelNotification> marks;
};

class FakeCatalogue final : public ILevelLoader {
public:
    eng::Task<> InitializeAsync(std::vector<std::string> /*roadmaps*/) override { co_return; }
    // Not a coroutine, so the error leaves the call itself instead of waiting in the returned
    // task.
    eng::Task<eng::Ref<ILevelContext>> LoadLevelAsync(std::string /*roadmap*/, int /*level*/) override {
        throw eng::Error("no levels here");
    }
    eng::Task<> UnloadCurrentLevel() override { co_return; }
    // Throws std::out_of_range for a roadmap that is not in counts, so a test using a new name has
    // to add it there first.
    int LevelsCount(const std::string& roadmap) const override { return counts.at(roadmap); }
    // Chosen for the split into boxes of 24 levels: 50 leaves a short third box, 48 fills two
    // exactly, 10 makes one short box and 0 makes none.
    std::map<std::string, int> counts = {{"Normal", 50}, {"Space", 48}, {"Water", 10}, {"Jungle", 0}};
};

// Hands out its properties by reference, so a toggle writes straight into the field the test
// reads. Vibration starts off while the others start on, which lets one screen show both knob
// positions.
class FakeSettings final : public ISettingsService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    eng::ReactiveProperty<bool>& SoundEnabled() override { return sound; }
    eng::ReactiveProperty<bool>& VibrationEnabled() override { return vibration; }
    eng::ReactiveProperty<bool>& MusicEnabled() override { return music; }
    eng::ReactiveProperty<bool> sound{true}, vibration{false}, music{true};
};

// One flag stands for the whole collection: adding any item sets it, and from then on
// CheckSenderMatch says yes to every key and sender.
class FakeCollectibles final : public ICollectiblesService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    int GetCollectibleCount(const std::string& /*id*/) const override { return 0; }
    int GetAllCountCollectibles() const override { return 0; }
    bool CheckSenderMatch(const std::string& /*key*/, const std::string& /*sender*/) const override { return found; }
    void AddCollectible(const ICollectibleItemInfo& /*item*/, const std::string& /*sender*/, int /*amount*/,
                        bool /*senderMatchesPossible*/) override {
        found = true;
    }
    bool found = false;
};

// Reports success without starting anything and keeps the addresses in the order they were opened.
class RecordingBrowser final : public IUrlOpener {
public:
    bool Open(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;
};

/// Keeps what a question popup was set up with.
class QuestionSpy final : public IQuestionPopup {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    eng::Task<> Show() override { return eng::CompletedTask(); }
    eng::Task<> Hide() override { return eng::CompletedTask(); }
    // Both observables are the same subject, which never emits, so nothing that waits for a close
    // or an apply goes on by itself. The test moves the flow forward through onClick instead.
    [[nodiscard]] const eng::IObservable<>& OnClosed() const override { return _never; }
    [[nodiscard]] const eng::IObservable<>& OnApply() const override { return _never; }
    IQuestionPopup& SetAdsPrice() override {
        adsPrice = true;
        return *this;
    }
    // The other price setters leave no trace; they return the popup only so that a chained setup
    // keeps working.
    IQuestionPopup& SetCoinsPrice(int /*coins*/, bool /*enableTransaction*/) override { return *this; }
    IQuestionPopup& DisablePrice() override { return *this; }
    IQuestionPopup& Setup(const std::string& /*text*/, const std::string& /*clickButtonText*/,
                          std::function<void()> click) override {
        // Kept and not run, so the test decides when the click happens. Until Setup has been
        // called onClick is empty, and calling it would throw std::bad_function_call.
        onClick = std::move(click);
        return *this;
    }
    std::function<void()> onClick;
    bool adsPrice = false;

private:
    eng::Subject<> _never;
};

/// The application's states, as plain records of what the menus asked for.
class States final : public IAppStateService {
public:
    States() {
        // Each recorder is registered under the state type the screens ask for, so their requests
        // reach it unchanged. AppStateEditor needs no recorder and is registered as it is.
        machine.RegisterState<AppStateMenu>(std::make_shared<test::Recorded<AppStateMenu>>());
        machine.RegisterState<AppStateInGame>(std::make_shared<test::Recorded<AppStateInGame>>());
        machine.RegisterState<AppStateLevelLoading>(std::make_shared<test::Recorded<AppStateLevelLoading>>());
        machine.RegisterState<AppStatePopup>(std::make_shared<test::Recorded<AppStatePopup>>());
        machine.RegisterState(std::make_shared<AppStateEditor>());
    }
    AsyncStateMachine& Machine() override { return machine; }
    template <class T>
    T* Current() {
        // Null before the first state is entered and also when the current state is of another
        // type, so the tests check the result before reading from it.
        return dynamic_cast<T*>(machine.CurrentState());
    }
    AsyncStateMachine machine;
};

/// Records the setup the menu state would run on the levels screen.
class LevelsScreenSpy final : public ILevelsScreen, public ILevelsGroupScreen {
public:
    eng::Task<> Initialize() override { return eng::CompletedTask(); }
    eng::Task<> Show(bool /*instantly*/) override { return eng::CompletedTask(); }
    eng::Task<> Hide(bool /*instantly*/) override { return eng::CompletedTask(); }
    void Setup(std::string roadmap, int start, int end) override {
        // Both setup methods write to the same string in different forms: Setup("Normal", 24, 47)
        // leaves "Normal 24..47" and SetTargetRoadmap("Normal") leaves "Normal", so the text also
        // tells which one ran.
        shown = roadmap + " " + std::to_string(start) + ".." + std::to_string(end);
    }
    ILevelsGroupScreen& SetTargetRoadmap(std::string roadmap) override {
        shown = roadmap;
        return *this;
    }
    std::string shown;
};

// The name goes into the JSON unescaped, so it must not hold quotes or backslashes.
std::string ButtonObject(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Button"}]})";
}

// Puts the component on the root beside a canvas and an animated panel, and the children after a
// fixed Panel object. The component text may hold several objects joined by commas, as kLevels
// does. The children text must not be empty, because a comma is already written before it. The
// logo test relies on the closing brackets written here.
std::string Screen(const std::string& component, const std::string& children) {
    return R"({"objects": [{"name": "Root", "components": [{"type": "Canvas"}, )" + component +
           R"(, {"type": "AnimatedUIPanel", "targetCanvas": "Root", "panel": "Panel",
                "canvasSettings": "animations/orders", "animation": "animations/fade"}],
           "children": [{"name": "Panel", "components": [{"type": "RectTransform"}]}, )" +
           children + "]}]}";
}

class MenuScreensTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Paths inside the template begin with its own root name, so "Box/Range" is the Range
        // child of the box itself.
        Write("templates/box.json", R"({"name": "Box", "components": [{"type": "RectTransform"},
            {"type": "Button"}, {"type": "Image"}, {"type": "LevelGroupCustomizableButton", "image": "Box",
             "text": "Box/Range", "button": "Box", "starsCount": "Box/Stars", "lock": "Box/Lock"}],
            "children": [{"name": "Range", "components": [{"type": "Text"}]},
                         {"name": "Stars", "components": [{"type": "Text"}]},
                         {"name": "Lock", "components": [{"type": "Image"}]}]})");
        // The number, backgrounds, stars and dot start inactive and the lock starts active, so an
        // untouched button looks locked. Anything else a test sees must have been set by the code
        // that spawned the button.
        Write("templates/level.json", R"({"name": "Level", "components": [{"type": "RectTransform"},
            {"type": "Button"}, {"type": "Image"}, {"type": "LevelCustomizableButton", "image": "Level",
             "text": "Level/Number", "button": "Level", "starsBackgrounds": ["Level/Back1", "Level/Back2",
             "Level/Back3"], "stars": ["Level/Star1", "Level/Star2", "Level/Star3"], "lock": "Level/Lock",
             "notification": "Level/Dot", "level": "Level/Number"}],
            "children": [{"name": "Number", "active": false, "components": [{"type": "Text"}]},
                         {"name": "Back1", "active": false, "components": [{"type": "Image"}]},
                         {"name": "Back2", "active": false, "components": [{"type": "Image"}]},
                         {"name": "Back3", "active": false, "components": [{"type": "Image"}]},
                         {"name": "Star1", "active": false, "components": [{"type": "Image"}]},
                         {"name": "Star2", "active": false, "components": [{"type": "Image"}]},
                         {"name": "Star3", "active": false, "components": [{"type": "Image"}]},
                         {"name": "Lock", "components": [{"type": "Image"}]},
                         {"name": "Dot", "active": false, "components": [{"type": "Image"}]}]})");
        Start();
        // The scenes name these component types, so they are registered before any test loads one.
        RegisterMenuScreenComponents(*engine);
        eng::ContainerBuilder builder(nullptr);
        // Registered as instances, so the screens get the very objects the fixture holds and the
        // test sees their changes directly.
        builder.RegisterInstance(states).As<IAppStateService>();
        builder.RegisterInstance(sounds).As<ISoundService>();
        builder.RegisterInstance(progress).As<ILevelsStatusService>();
        builder.RegisterInstance(marks).As<ILevelNotificationService>();
        builder.RegisterInstance(catalogue).As<ILevelLoader>();
        builder.RegisterInstance(settings).As<ISettingsService>();
        builder.RegisterInstance(wallet).As<IMoneyService>();
        builder.RegisterInstance(collectibles).As<ICollectiblesService>();
        builder.RegisterInstance(browser).As<IUrlOpener>();
        builder.RegisterInstance(globalSettings).As<IGlobalSettings>();
        scope = builder.Build();
    }
    void TearDown() override {
        // The container is released before the base fixture shuts down, the reverse of the order
        // in SetUp.
        scope.reset();
        UiTest::TearDown();
    }
    /// Loads the screen's scene, injects it as its scope would and initialises the screen.
    template <class T>
    eng::Ref<T> Open(const std::string& json) {
        // Replaces the scene of any earlier call, so Object and Tap by path address the new one
        // from here on.
        scene = Load(json);
        auto& root = *scene->Roots()[0];
        // The services have to be in place before Initialize runs below.
        scope->InjectHierarchy(root);
        // Looked up on the root object only, which is where Screen puts the component.
        auto screen = root.GetComponent<T>();
        Finish(screen->Initialize());
        return screen;
    }
    // The path starts below the root, as in "Music/Knob". It must exist, because the result is
    // dereferenced directly.
    eng::GameObject& Object(const std::string& path) { return *scene->Roots()[0]->Find(path); }
    // Calls the click handler directly, with no pointer position or hit test, so the layout of the
    // scene does not matter.
    void Tap(const std::string& path) { Object(path).GetComponent<eng::Button>()->OnPointerClick({}); }
    void Tap(eng::GameObject& object) { object.GetComponent<eng::Button>()->OnPointerClick({}); }
    std::string TextOf(eng::GameObject& object, const std::string& path) {
        return object.Find(path)->GetComponent<eng::Text>()->GetText();
    }

    std::shared_ptr<States> states = std::make_shared<States>();
    std::shared_ptr<test::RecordingSounds> sounds = std::make_shared<test::RecordingSounds>();
    std::shared_ptr<FakeProgress> progress = std::make_shared<FakeProgress>();
    std::shared_ptr<FakeMarks> marks = std::make_shared<FakeMarks>();
    std::shared_ptr<FakeCatalogue> catalogue = std::make_shared<FakeCatalogue>();
    std::shared_ptr<FakeSettings> settings = std::make_shared<FakeSettings>();
    // The home test expects the 120 in the Money text. It replaces the coins before reading them.
    std::shared_ptr<test::RecordingWallet> wallet = test::WalletWith(120, 7);
    std::shared_ptr<FakeCollectibles> collectibles = std::make_shared<FakeCollectibles>();
    std::shared_ptr<RecordingBrowser> browser = std::make_shared<RecordingBrowser>();
    std::shared_ptr<GlobalSettings> globalSettings = std::make_shared<GlobalSettings>();
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<eng::Scene> scene;
};

// Leaves out the logo fields, so the screen has to work without a logo; the logo test splices them
// into a copy.
const std::string kHome = Screen(
    R"({"type": "HomeScreen", "animatedUiPanel": "Root", "playButton": "Play", "levelsButton": "Levels",
        "settingsButton": "Settings", "shopButton": "Shop", "ourGames": "OurGames", "userLevelsButton": "UserLevels",
        "dailyQuestButton": "Quests", "moneyText": "Money", "coinsText": "Coins"})",
    ButtonObject("Play") + "," + ButtonObject("Levels") + "," + ButtonObject("Settings") + "," + ButtonObject("Shop") +
        "," + ButtonObject("OurGames") + "," + ButtonObject("UserLevels") + "," + ButtonObject("Quests") +
        R"(, {"name": "Money", "components": [{"type": "Text"}]},
        {"name": "Coins", "components": [{"type": "Text"}]})");

TEST_F(MenuScreensTest, HomeButtonsRequestTheirStatesAndTheWalletFollows) {
    Open<HomeScreen>(kHome);
    EXPECT_EQ(TextOf(*scene->Roots()[0], "Money"), "120");
    // Changed after the screen was opened, so the text has to follow the property and not just
    // read it once. The digits are shown without separators.
    wallet->coins.SetValue(1234567);
    EXPECT_EQ(TextOf(*scene->Roots()[0], "Coins"), "1234567");

    Tap("Play");
    EXPECT_NE(states->Current<AppStateInGame>(), nullptr);
    struct Case {
        const char* button;
        std::type_index screen;
        // Whether the tap plays a sound; the shop button is expected to stay silent.
        bool clicks;
    };
    for (const Case& c : {Case{"Levels", typeid(IRoadmapsScreen), true},
                          Case{"Settings", typeid(ISettingsScreen), true}, Case{"Shop", typeid(IShopScreen), false}}) {
        // Cleared in each round so that the size below counts this tap alone.
        sounds->played.clear();
        Tap(c.button);
        auto* menu = states->Current<AppStateMenu>();
        ASSERT_NE(menu, nullptr) << c.button;
        EXPECT_EQ(menu->TargetScreen(), c.screen) << c.button;
        EXPECT_FALSE(menu->Instantly()) << c.button;
        EXPECT_EQ(sounds->played.size(), c.clicks ? 1u : 0u) << c.button;
    }
    Tap("Quests");
    ASSERT_NE(states->Current<AppStatePopup>(), nullptr);
    EXPECT_EQ(states->Current<AppStatePopup>()->ChosenPopup(), std::type_index(typeid(IDailyQuestPopup)));
    EXPECT_EQ(states->Current<AppStatePopup>()->NextState(), std::type_index(typeid(AppStateMenu)));
    // The popup state is already current from the quests tap, so only the chosen popup tells the
    // two taps apart.
    Tap("OurGames");
    EXPECT_EQ(states->Current<AppStatePopup>()->ChosenPopup(), std::type_index(typeid(IOurGamesPopup)));
    Tap("UserLevels");
    ASSERT_NE(states->Current<AppStateEditor>(), nullptr);
    EXPECT_EQ(states->Current<AppStateEditor>()->CurrentTarget(), AppStateEditor::Target::OwnLevels);
    // With the default build type the button stays visible; the next test checks the build that
    // hides it.
    EXPECT_TRUE(Object("OurGames").ActiveSelf());
}

TEST_F(MenuScreensTest, OneBuildHasNeitherOtherGamesNorUserLevels) {
    // Set before the screen is opened. The screen is never shown here, so opening it must be
    // enough to hide both buttons.
    globalSettings->SetBuildType(BuildType::Velkor);
    Open<HomeScreen>(kHome);
    EXPECT_FALSE(Object("OurGames").ActiveSelf());
    EXPECT_FALSE(Object("UserLevels").ActiveSelf());
}

TEST_F(MenuScreensTest, LogoTapsShrinkItThenOfferTheSecretUntilItIsFound) {
    Write("config/secret.json", R"({"id": "menu_poster", "collectiblesType": "Poster", "maxAmount": 1})");
    eng::RegisterRecordAssets<CollectibleItemInfo>(*engine);
    auto json = kHome;
    // Inserts the logo fields in front of the playButton key. A replaced length of zero means
    // nothing is overwritten.
    json.replace(json.find(R"("playButton")"), 0,
                 R"("logo": "Logo", "logoImage": "Logo", "collectibleItemInfo": "config/secret",
                    "needClicksToUnlockSecret": 2, )");
    // The last "]}]}" is the text Screen ends with, so the insertion point is the end of the
    // root's child list and the logo becomes its last child.
    json.replace(json.rfind("]}]}"), 0, "," + ButtonObject("Logo"));
    Open<HomeScreen>(json);
    auto scale = [this] { return Object("Logo").GetTransform().LocalScale().x; };
    Tap("Logo");
    Tap("Logo");
    // Each of the two taps multiplies the scale by 0.95: 1 becomes 0.95 and then 0.9025. Both are
    // used up as needed clicks, so no state has been requested yet.
    EXPECT_FLOAT_EQ(scale(), 0.95f * 0.95f);
    EXPECT_EQ(states->machine.CurrentState(), nullptr);
    Tap("Logo");  // the offer, and the logo stays as it is
    EXPECT_FLOAT_EQ(scale(), 0.95f * 0.95f);
    auto* popup = states->Current<AppStatePopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->ChosenPopup(), std::type_index(typeid(IQuestionPopup)));
    QuestionSpy question;
    // The state only carries the callback; running it on the spy shows how the real popup would be
    // set up.
    popup->ChosenPopupSetup()(question);
    EXPECT_TRUE(question.adsPrice) << "the secret costs a watched video";
    question.onClick();  // the video was watched
    EXPECT_TRUE(collectibles->found);
    // The item is added at once inside the click, while the switch to the next popup is checked
    // only after a frame has run.
    Frame();
    ASSERT_NE(states->Current<AppStatePopup>(), nullptr);
    // The popup pointer is still good here because the machine keeps one registered object per
    // state and reuses it, so it now shows the newer request.
    EXPECT_EQ(popup->ChosenPopup(), std::type_index(typeid(INewPosterPopup))) << "the poster found is shown";
    EXPECT_EQ(popup->NextState(), std::type_index(typeid(AppStateMenu)));
    // Leaves the popup state first. If it were still current, another offer would look the same as
    // no offer.
    Finish(states->machine.GoToStateAsync<AppStateInGame>());
    Tap("Logo");  // found: no more offers
    EXPECT_NE(states->Current<AppStateInGame>(), nullptr);
}

TEST_F(MenuScreensTest, RoadmapBoxesOpenTheirGroupsAndGrowInFully) {
    auto roadmaps = Screen(
        R"({"type": "RoadmapsScreen", "animatedUiPanel": "Root", "backButton": "Back", "normalRoadmap": "Normal",
            "spaceRoadmap": "Space", "waterRoadmap": "Water", "jungleRoadmap": "Jungle",
            "userLevelsButton": "UserLevels", "panels": ["Back"], "boxs": ["Normal", "Space"]})",
        ButtonObject("Back") + "," + ButtonObject("Normal") + "," + ButtonObject("Space") + "," +
            ButtonObject("Water") + "," + ButtonObject("Jungle") + "," + ButtonObject("UserLevels"));
    auto screen = Open<RoadmapsScreen>(roadmaps);
    Finish(screen->Show(true));
    // Even an instant show starts the grow-in: the panel begins at zero and the boxes at half
    // size.
    EXPECT_FLOAT_EQ(Object("Back").GetTransform().LocalScale().x, 0);
    EXPECT_FLOAT_EQ(Object("Space").GetTransform().LocalScale().x, 0.5f);
    // Short enough to stop partway through the growth, which is the case the hide below has to
    // clean up.
    Play(0.1);
    Finish(screen->Hide(true));  // a hide during the grow-in leaves everything at full size
    for (const char* grown : {"Back", "Normal", "Space"}) {
        EXPECT_FLOAT_EQ(Object(grown).GetTransform().LocalScale().x, 1) << grown;
    }

    for (auto [box, roadmap] : {std::pair{"Water", "Water"}, std::pair{"Jungle", "Jungle"}}) {
        Tap(box);
        auto* menu = states->Current<AppStateMenu>();
        ASSERT_NE(menu, nullptr);
        ASSERT_EQ(menu->TargetScreen(), std::type_index(typeid(ILevelsGroupScreen)));
        LevelsScreenSpy spy;
        menu->ScreenSetup()(dynamic_cast<ILevelsGroupScreen&>(spy));
        // A bare roadmap name shows that SetTargetRoadmap ran and that no level range was given.
        EXPECT_EQ(spy.shown, roadmap);
    }
    Tap("UserLevels");
    ASSERT_NE(states->Current<AppStateEditor>(), nullptr);
    // The button of the same name on the home screen opens OwnLevels; this one opens OnlineLevels.
    EXPECT_EQ(states->Current<AppStateEditor>()->CurrentTarget(), AppStateEditor::Target::OnlineLevels);
}

TEST_F(MenuScreensTest, BeesFlyAcrossWithinTheLimitAndAreReusedAfterAHide) {
    Write("templates/bee.json", R"({"name": "Bee", "components": [{"type": "RectTransform"}]})");
    // Builds a fresh scene with the given limit. Equal minimum and maximum values fix the delay at
    // 5 s and the speed at 0.5, so the timings below are exact, and a wave of at least three
    // always exceeds a limit of two.
    auto make = [this](int limit) {
        scene = Load(R"({"objects": [{"name": "Root", "components": [{"type": "Canvas"}], "children": [
            {"name": "Area", "components": [{"type": "RectTransform", "sizeDelta": [400, 200]},
             {"type": "BeeUiOverlay", "beePrefab": "templates/bee", "spawnCount": {"min": 3, "max": 4},
              "spawnDelay": {"min": 5, "max": 5}, "objectsLimit": )" +
                     std::to_string(limit) + R"(, "movementSpeed": {"min": 0.5, "max": 0.5},
              "flyingArea": "Area"}]}]}]})");
        return scene->Roots()[0]->Find("Area")->GetComponent<BeeUiOverlay>();
    };
    // With a limit of zero the overlay runs but no bee may appear.
    auto idle = make(0);
    Finish(idle->Show());
    Play(0.5);
    EXPECT_TRUE(idle->ActiveObjects().empty());

    auto bees = make(2);
    engine->GetTime().SetTimeScale(0);  // bees fly while the game is paused
    Finish(bees->Show());
    Frame();
    ASSERT_EQ(bees->ActiveObjects().size(), 2u);  // a wave of three stops at the limit
    float halfWidth = bees->GetAreaHalfWidth();
    EXPECT_FLOAT_EQ(bees->ActiveObjects()[0].endPoint.x, bees->GetCenter().x + halfWidth);
    // Refers into the live list, so it holds only while that list is unchanged. The next wave is 5
    // s away, far beyond the single frame played below.
    auto& first = bees->ActiveObjects()[0];
    eng::Vec2 before = first.transform->GetTransform().Position();
    // The bee has already flown for one frame, so it is checked to be within 10 px of the left
    // edge and not exactly on it.
    EXPECT_LT(before.x, bees->GetCenter().x - halfWidth + 10);
    Frame(0.1);
    // Each frame moves a bee by speed x frame time x screen width (540): 27 px in 0.1 s.
    eng::Vec2 moved = first.transform->GetTransform().Position() - before;
    // Measures the whole distance, not x alone, so the check also holds for a path that slopes.
    EXPECT_NEAR(std::sqrt(moved.x * moved.x + moved.y * moved.y), 27, 0.01);
    EXPECT_FLOAT_EQ(first.transform->GetTransform().LocalScale().x, -1);  // flying right, mirrored

    Finish(bees->Hide());
    EXPECT_TRUE(bees->ActiveObjects().empty());
    ASSERT_EQ(bees->PooledObjects().size(), 2u);
    EXPECT_FALSE(bees->PooledObjects()[0].transform->ActiveSelf());
    // The last parked bee is the one expected at the front of the wave checked below.
    auto parked = bees->PooledObjects()[1].transform;
    Finish(bees->Show());
    Play(5.1);  // the next wave reuses the parked bees; the whole width takes 400 / 270 s
    ASSERT_FALSE(bees->ActiveObjects().empty());
    EXPECT_EQ(bees->ActiveObjects()[0].transform.Get(), parked.Get());
    // Longer than the crossing time of 400 / 270, about 1.48 s, and shorter than the 5 s to
    // another wave, so every bee has landed and none has started.
    Play(1.6);
    EXPECT_TRUE(bees->ActiveObjects().empty());
    EXPECT_EQ(bees->PooledObjects().size(), 2u);  // no bee was made beyond the two
}

// All four prefabs are the same template, so the roadmaps here differ only in how many boxes they
// need.
const std::string kGroups =
    Screen(R"({"type": "LevelsGroupScreen", "animatedUiPanel": "Root", "backButton": "Back", "levelsPanel": "Boxes",
               "allStarsCount": "AllStars", "normalBoxPrefab": "templates/box", "spaceBoxPrefab": "templates/box",
               "waterBoxPrefab": "templates/box", "junglePrefab": "templates/box"})",
           ButtonObject("Back") + R"(, {"name": "Boxes", "components": [{"type": "RectTransform"}]},
               {"name": "AllStars", "components": [{"type": "Text"}]})");

TEST_F(MenuScreensTest, BoxesCoverTheRoadmapAndLockBehindTheFirstLockedEnd) {
    // Levels 1 to 24 won with two stars each except level 3 with three, level 25 open, the rest locked.
    for (int level = 0; level < 24; ++level) {
        progress->statuses[{"Normal", level}] = LevelCompletionStatus::TwoStars;
    }
    progress->statuses[{"Normal", 2}] = LevelCompletionStatus::ThreeStars;
    progress->statuses[{"Normal", 24}] = LevelCompletionStatus::ZeroStars;
    // The sum is 23 levels with two stars and one with three: 46 + 3 = 49. It is set by hand
    // because the fake does not add up its statuses.
    progress->stars.SetValue(49);
    auto screen = Open<LevelsGroupScreen>(kGroups);
    // The roadmap is chosen before the show, which is when the boxes for it are needed.
    Finish(screen->SetTargetRoadmap("Normal").Show(true));
    EXPECT_EQ(TextOf(*scene->Roots()[0], "AllStars"), "49");
    // A reference to the screen's own list, so it also shows what the later hide does to it.
    const auto& boxes = screen->Boxes();
    ASSERT_EQ(boxes.size(), 3u);  // 1-24, 25-48 and 49-50
    std::vector<std::string> ranges, stars;
    for (const auto& box : boxes) {
        ranges.push_back(TextOf(box->Object(), "Range"));
        stars.push_back(TextOf(box->Object(), "Stars"));
    }
    EXPECT_EQ(ranges, (std::vector<std::string>{"1 - 24", "25 - 48", "49 - 50"}));
    // A level gives up to three stars, so 24 levels make 72. The second box is open because level
    // 25 is, though it has no stars yet. In the third both levels are locked, and it shows only
    // its total of 2 x 3 = 6.
    EXPECT_EQ(stars, (std::vector<std::string>{"49/72", "0/72", "6"}));

    // The locked box asks for nothing; the second one opens the levels 25 to 48.
    Tap(boxes[2]->Object());
    EXPECT_EQ(states->machine.CurrentState(), nullptr);
    Tap(boxes[1]->Object());
    auto* menu = states->Current<AppStateMenu>();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->TargetScreen(), std::type_index(typeid(ILevelsScreen)));
    LevelsScreenSpy spy;
    menu->ScreenSetup()(spy);
    // The labels count from one and the setup from zero, both ends included: "25 - 48" becomes
    // 24..47.
    EXPECT_EQ(spy.shown, "Normal 24..47");
    // One click sound for two taps, so the locked box stayed silent as well.
    EXPECT_EQ(sounds->played, std::vector<SoundType>{SoundType::ClickButtonClip});

    // Hiding removes the boxes; an empty roadmap and a short one.
    Finish(screen->Hide(true));
    Frame();
    // Accepts either an emptied list or a first entry that no longer refers to a live box.
    EXPECT_TRUE(boxes.empty() || !boxes[0]);
    // With 24 levels to a box, 0 levels need no box, 10 need one and 48 need two; the exact
    // multiple must not add an empty third.
    for (auto [roadmap, count] : {std::pair{"Jungle", 0u}, std::pair{"Water", 1u}, std::pair{"Space", 2u}}) {
        auto fresh = Open<LevelsGroupScreen>(kGroups);
        Finish(fresh->SetTargetRoadmap(roadmap).Show(true));
        EXPECT_EQ(fresh->Boxes().size(), count) << roadmap;
    }
}

// Passes two components in one string, so SpawnLevelsUI sits on the root beside the screen, and
// the test can fetch it from there.
const std::string kLevels =
    Screen(R"({"type": "LevelsScreen", "animatedUiPanel": "Root", "backButton": "Back", "allStarsCount": "AllStars",
               "spawnLevelsUI": "Root"}, {"type": "SpawnLevelsUI", "buttonPrefab": "templates/level",
               "levelsPanel": "Buttons"})",
           ButtonObject("Back") + R"(, {"name": "Buttons", "components": [{"type": "RectTransform"}]},
               {"name": "AllStars", "components": [{"type": "Text"}]})");

TEST_F(MenuScreensTest, LevelButtonsShowStarsLocksAndMarksAndLoadTheChosenLevel) {
    progress->statuses[{"Space", 24}] = LevelCompletionStatus::OneStar;
    progress->statuses[{"Space", 25}] = LevelCompletionStatus::ZeroStars;
    progress->statuses[{"Space", 26}] = LevelCompletionStatus::ThreeStars;
    marks->marks[24] = LevelNotification::Something;
    marks->marks[26] = LevelNotification::Complete;
    marks->marks[27] = LevelNotification::Something;  // locked: the mark is not shown
    auto screen = Open<LevelsScreen>(kLevels);
    // The range is zero-based and includes both ends, so 24 to 47 gives 24 buttons, numbered 25 to
    // 48. It has to be set before the show that builds them.
    screen->Setup("Space", 24, 47);
    Finish(screen->Show(true));
    const auto& buttons = scene->Roots()[0]->GetComponent<SpawnLevelsUI>()->Buttons();
    ASSERT_EQ(buttons.size(), 24u);
    EXPECT_EQ(TextOf(buttons.front()->Object(), "Number"), "25");
    EXPECT_EQ(TextOf(buttons.back()->Object(), "Number"), "48");

    // What is visible on one level button; backgrounds and stars are counts of active images from
    // 0 to 3.
    struct Look {
        bool lock, number, dot;
        int backgrounds, stars;
    };
    auto look = [](eng::GameObject& button) {
        Look seen{button.Find("Lock")->ActiveSelf(), button.Find("Number")->ActiveSelf(),
                  button.Find("Dot")->ActiveSelf(), 0, 0};
        // The template names these images from 1 to 3, not from 0.
        for (int i = 1; i <= 3; ++i) {
            seen.backgrounds += button.Find("Back" + std::to_string(i))->ActiveSelf() ? 1 : 0;
            seen.stars += button.Find("Star" + std::to_string(i))->ActiveSelf() ? 1 : 0;
        }
        return seen;
    };
    // The rows are the levels at index 24 to 27: one star with a mark, open without stars, three
    // stars, and locked. A Complete mark lights no dot, and an open level shows all three
    // backgrounds whatever its stars.
    const Look expected[] = {
        {false, true, true, 3, 1}, {false, true, false, 3, 0}, {false, true, false, 3, 3}, {true, false, false, 0, 0}};
    for (size_t i = 0; i < 4; ++i) {
        auto seen = look(buttons[i]->Object());
        EXPECT_EQ(seen.lock, expected[i].lock) << i;
        EXPECT_EQ(seen.number, expected[i].number) << i;
        EXPECT_EQ(seen.dot, expected[i].dot) << i;
        EXPECT_EQ(seen.backgrounds, expected[i].backgrounds) << i;
        EXPECT_EQ(seen.stars, expected[i].stars) << i;
    }

    Tap(buttons[3]->Object());  // locked
    EXPECT_EQ(states->machine.CurrentState(), nullptr);
    Tap(buttons[2]->Object());
    auto* loading = states->Current<AppStateLevelLoading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->Mode(), AppStateLevelLoading::LoadingMode::ManualLevel);
    EXPECT_EQ(loading->Roadmap(), "Space");
    // The third button is index 26 in the setup range, but the loading state gets the number shown
    // on the button, 27.
    EXPECT_EQ(loading->Level(), 27);
    EXPECT_EQ(loading->Next(), AppStateLevelLoading::NextState::Level);

    Tap("Back");
    auto* menu = states->Current<AppStateMenu>();
    ASSERT_NE(menu, nullptr);
    LevelsScreenSpy spy;
    menu->ScreenSetup()(dynamic_cast<ILevelsGroupScreen&>(spy));
    // Going back passes the current roadmap on, so the group screen opens on the one the player
    // came from.
    EXPECT_EQ(spy.shown, "Space");
}

// Builds a toggle whose paths all begin with its own name, so several can share a screen. On lies
// 40 to the right and Off 40 to the left, and the knob needs 0.2 s to travel between them.
std::string Toggle(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Button"},
        {"type": "AnimatedToggleUI", "icon": ")" +
           name + R"(/Knob", "button": ")" + name + R"(", "line": ")" + name + R"(", "enabledPosition": ")" + name +
           R"(/On", "disabledPosition": ")" + name + R"(/Off", "duration": 0.2}, {"type": "Image"}],
        "children": [{"name": "Knob", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                     {"name": "On", "components": [{"type": "RectTransform", "anchoredPosition": [40, 0]}]},
                     {"name": "Off", "components": [{"type": "RectTransform", "anchoredPosition": [-40, 0]}]}]})";
}

// The information panel starts inactive with its two buttons inside it, hence the paths
// "Info/Close" and "Info/Privacy". Only a host is configured; the rest of the address is added in
// code.
const std::string kSettings = Screen(
    R"({"type": "SettingsScreen", "animatedUiPanel": "Root", "backButton": "Back", "musicToggle": "Music",
        "soundToggle": "Sound", "vibrationToggle": "Vibration", "infoPanel": "Info", "infoButton": "InfoButton",
        "infoBackButton": "Info/Close", "privacyPolicyButton": "Info/Privacy", "privacyPolicyHost": "example.org"})",
    ButtonObject("Back") + "," + Toggle("Music") + "," + Toggle("Sound") + "," + Toggle("Vibration") + "," +
        ButtonObject("InfoButton") + R"(, {"name": "Info", "active": false, "components": [{"type": "RectTransform"}],
        "children": [)" +
        ButtonObject("Close") + "," + ButtonObject("Privacy") + "]}");

TEST_F(MenuScreensTest, TogglesFlipTheirSettingsWithTheToggleSound) {
    Open<SettingsScreen>(kSettings);
    // Longer than the 0.2 s animation, so each knob has settled before its position is read.
    Play(0.5);
    auto knobX = [this](const std::string& toggle) { return Object(toggle + "/Knob").GetTransform().Position().x; };
    // The end positions are read from the marker objects in the same space as the knob, so the
    // test does not depend on where the toggle lies.
    float on = Object("Music/On").GetTransform().Position().x;
    float off = Object("Music/Off").GetTransform().Position().x;
    EXPECT_FLOAT_EQ(knobX("Music"), on);
    EXPECT_FLOAT_EQ(knobX("Vibration"), Object("Vibration/Off").GetTransform().Position().x);

    // Two quick taps: the knob turns back from where it was and the setting ends where it started.
    Tap("Music");
    EXPECT_FALSE(settings->music.Value());
    // A quarter of the animation time, so the knob must be strictly between its ends when the
    // second tap comes.
    Frame(0.05);
    float midway = knobX("Music");
    EXPECT_LT(midway, on);
    EXPECT_GT(midway, off);
    Tap("Music");
    EXPECT_TRUE(settings->music.Value());
    Play(0.5);
    EXPECT_FLOAT_EQ(knobX("Music"), on);

    Tap("Sound");
    Tap("Vibration");
    EXPECT_FALSE(settings->sound.Value());
    EXPECT_TRUE(settings->vibration.Value());
    // Four taps so far, two on music and one each on the others, and each played the toggle sound
    // and nothing else.
    EXPECT_EQ(sounds->played, std::vector<SoundType>(4, SoundType::ClickToggleClip));
    EXPECT_EQ(states->machine.CurrentState(), nullptr);

    // The information panel opens and closes without leaving the screen; its link opens the privacy page.
    Tap("InfoButton");
    EXPECT_TRUE(Object("Info").ActiveSelf());
    Tap("Info/Privacy");
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://example.org/privacy-policy"});
    Tap("Info/Close");
    EXPECT_FALSE(Object("Info").ActiveSelf());
    // The state is still empty after the whole visit to the panel, so opening, linking and closing
    // requested none; the back button makes the first request.
    EXPECT_EQ(states->machine.CurrentState(), nullptr);
    Tap("Back");
    ASSERT_NE(states->Current<AppStateMenu>(), nullptr);
    EXPECT_EQ(states->Current<AppStateMenu>()->TargetScreen(), std::type_index(typeid(IHomeScreen)));
}

TEST(UrlOpenerTest, OnlyWebAddressesReachTheOpenerAsOneArgument) {
    std::vector<std::vector<std::string>> launched;
    // The callback takes the place of starting a process and records its argument list. The first
    // parameter is false here for the normal case and true for the headless one below.
    SystemUrlOpener opener(false, [&](const std::vector<std::string>& arguments) {
        launched.push_back(arguments);
        return true;
    });
    EXPECT_TRUE(opener.Open("https://example.org/privacy-policy?lang=ru#top"));
    EXPECT_TRUE(opener.Open("http://example.org"));
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b",
                            "https://x;rm -rf ~", "https://x/$(reboot)'", "https://x\n--help", "-https://x",
                            "HTTPS://x", "https://x/\"q\"", "ftp://example.org"}) {
        EXPECT_FALSE(opener.Open(bad)) << bad;
    }
    // Compared after the refused addresses, so it also proves that none of them was launched. Each
    // address is a single list element, which keeps its "?" and "#" parts in one argument.
    EXPECT_EQ(launched,
              (std::vector<std::vector<std::string>>{{"xdg-open", "https://example.org/privacy-policy?lang=ru#top"},
                                                     {"xdg-open", "http://example.org"}}));

    SystemUrlOpener headless(true, [&](const std::vector<std::string>&) {
        ADD_FAILURE() << "nothing starts without a screen";
        return true;
    });
    // The address is well formed, so the refusal comes from the headless flag alone, and the
    // launcher is not called.
    EXPECT_FALSE(headless.Open("https://example.org"));

    EXPECT_EQ(PrivacyPolicyUrl("maker.example"), "https://maker.example/privacy-policy");
    // Only a bare host is turned into an address; one that already holds a path or query gives an
    // empty result.
    EXPECT_EQ(PrivacyPolicyUrl("evil.example/x?y"), "");
    EXPECT_EQ(PrivacyPolicyUrl(""), "");
}

}  // namespace
}  // namespace lv

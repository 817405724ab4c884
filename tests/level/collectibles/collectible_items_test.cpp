/*
 * Plays a poster board and a hat board in a headless game engine, with recording doubles in place
 * of the collectibles and map mark services. Scenes come from JSON text, LoadState hands a board
 * its services, and a virtual clock is advanced by hand before each frame. What AddCollectible
 * records is what CheckSenderMatch later answers from, so the recording double carries a
 * collection over from one load of a level to the next.
 */
#include "level/collectibles/collectible_items.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include "app/game_engine.h"
#include "engine/content/scene_loader.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "harness/level/level_substitutes.h"

namespace lv {
namespace {

/// Records collections and map marks; `sendersSeen` stands for the save.
class RecordingCollectibles final : public ICollectiblesService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    int GetCollectibleCount(const std::string& id) const override { return 0; }
    int GetAllCountCollectibles() const override { return 0; }
    // Compares the joined form that AddCollectible stores, for example
    // "poster_meadow@levels/Normal/5", so item and sender must both match exactly.
    bool CheckSenderMatch(const std::string& key, const std::string& sender) const override {
        return std::find(sendersSeen.begin(), sendersSeen.end(), key + "@" + sender) != sendersSeen.end();
    }
    // Keeps repeats and ignores the amount and the flag, so a board that collected twice would
    // leave two entries.
    void AddCollectible(const ICollectibleItemInfo& item, const std::string& sender, int amount, bool) override {
        sendersSeen.push_back(item.Id() + "@" + sender);
    }
    std::vector<std::string> sendersSeen;
};

// Reports a fixed level index of 4 and keeps the marks it is given as text.
class RecordingMarks final : public ILevelNotificationService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    int CurrentLevelIndex() const override { return 4; }
    LevelNotification GetLevelNotificationState(int, const std::string&) const override {
        return LevelNotification::Something;
    }
    // Joins the index and the numeric value of the state, so index 4 with a state of value 2
    // becomes "4 2". The roadmap is not recorded.
    void SetLevelNotificationState(int index, LevelNotification state, const std::string& roadmap) override {
        marks.push_back(std::to_string(index) + " " + std::to_string(static_cast<int>(state)));
    }
    std::vector<std::string> marks;
};

TEST(CollectibleItemsTest, TheCatCollectsAPosterOnceAndALaterLoadOfTheSameLevelStartsItPicked) {
    EngineOptions options;
    options.headless = true;
    options.clock = std::make_unique<eng::VirtualClock>();
    test::TempFolder data("lv-collectible-items-test");
    options.launch.dataDir = data.Path();
    auto engine = CreateGameEngine(std::move(options));
    auto collectibles = std::make_shared<RecordingCollectibles>();
    auto marks = std::make_shared<RecordingMarks>();
    auto controller = std::make_shared<TestLevelController>();
    // The board is a trigger half a unit high on each side of y 0, and the cat, a circle of radius
    // 0.3, starts at y 3. It has 3 - 0.3 - 0.5 = 2.2 units to fall, about 0.67 s at a gravity of
    // 9.81, well within the 90 frames (1.5 s) of a play.
    const char* level = R"({"objects": [
        {"name": "Board", "position": [0, 0], "components": [
            {"type": "BoxCollider", "size": [1, 1], "isTrigger": true},
            {"type": "Rigidbody", "bodyType": "Kinematic"},
            {"type": "BoardWithPoster", "collectibleItemInfo": "config/collectibles/poster_meadow", "poster": "Poster"}],
         "children": [{"name": "Poster", "components": [{"type": "SpriteRenderer"}]}]},
        {"name": "Cat", "tag": "Player", "position": [0, 3], "components": [
            {"type": "Rigidbody", "mass": 1}, {"type": "CircleCollider", "radius": 0.3}]}]})";
    // Loads the level afresh, runs it and reports whether the board was picked and its poster
    // still visible. The doubles live outside the lambda, so they keep their records between
    // plays.
    auto play = [&](int frames) {
        // The key given here becomes the sender of the collection. Using the same key again is
        // what makes the second play the same level.
        auto scene = engine->GetModule<eng::SceneLoader>().LoadFromText("levels/Normal/5", level);
        auto board = scene->Find("Board")->GetComponent<BoardWithPoster>();
        // Comes before the first frame, so the board has its services and earlier state by the
        // time the cat touches it.
        board->LoadState(collectibles, marks, controller);
        auto& clock = static_cast<eng::VirtualClock&>(engine->GetClock());
        for (int i = 0; i < frames; ++i) {
            // The virtual clock moves only when told to; without this the frames would pass no
            // time and the cat would not fall.
            clock.Advance(1.0 / 60);
            engine->RunFrame();
        }
        // Both values are copied out before the unload, which takes the board and the poster with
        // it.
        bool picked = board->IsPickuped();
        bool posterShown = scene->Find("Board/Poster")->ActiveSelf();
        engine->GetWorld().UnloadScene(scene);
        engine->RunFrame();
        return std::make_pair(picked, posterShown);
    };
    auto [picked, shown] = play(90);  // the cat falls onto the board
    EXPECT_TRUE(picked);
    EXPECT_FALSE(shown);
    EXPECT_EQ(collectibles->sendersSeen, std::vector<std::string>{"poster_meadow@levels/Normal/5"});
    EXPECT_EQ(marks->marks, std::vector<std::string>{"4 2"});

    auto [pickedAgain, shownAgain] = play(90);
    EXPECT_TRUE(pickedAgain);
    EXPECT_FALSE(shownAgain);
    // The cat falls onto the board again in the second play, so a size of 1 shows that a picked
    // board ignores the touch.
    EXPECT_EQ(collectibles->sendersSeen.size(), 1u) << "collected once, never again from this level";
}

TEST(CollectibleItemsTest, AHatBoardIsCollectedOnlyByATapOnItsCollider) {
    EngineOptions options;
    options.headless = true;
    options.clock = std::make_unique<eng::VirtualClock>();
    test::TempFolder data("lv-collectible-items-test");
    options.launch.dataDir = data.Path();
    auto engine = CreateGameEngine(std::move(options));
    auto collectibles = std::make_shared<RecordingCollectibles>();
    auto scene = engine->GetModule<eng::SceneLoader>().LoadFromText("levels/Normal/7", R"({"objects": [
        {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
        {"name": "Panel", "components": [{"type": "TouchPanel"}]},
        {"name": "Hat", "position": [2, 1], "components": [
            {"type": "BoxCollider", "size": [1, 1], "isTrigger": true},
            {"type": "BoardWithCollectibleHat", "collectibleItemInfo": "config/collectibles/poster_meadow",
             "touchPanel": "Panel", "camera": "Camera"}]}]})");
    auto hat = scene->Find("Hat")->GetComponent<BoardWithCollectibleHat>();
    // The marks service and the controller are null here, so collecting a hat has to work without
    // them.
    hat->LoadState(collectibles, nullptr, nullptr);
    auto panel = scene->Find("Panel")->GetComponent<TouchPanel>();
    auto camera = scene->Find("Camera")->GetComponent<eng::Camera>();
    auto& input = engine->GetModule<eng::Input>();
    auto& clock = static_cast<eng::VirtualClock&>(engine->GetClock());
    // Moves the pointer and runs a frame first, so the position is known when the press arrives.
    // The press then lasts one frame. Without `onPanel` the release comes with no press before it.
    auto tap = [&](eng::Vec2 world, bool onPanel) {
        // The pointer is injected in screen coordinates, so the world point goes through the
        // camera.
        input.InjectPointerMove(camera->WorldToScreen(world));
        clock.Advance(1.0 / 60);
        engine->RunFrame();
        if (onPanel) {
            panel->TouchDown();
        }
        clock.Advance(1.0 / 60);
        engine->RunFrame();
        panel->TouchUp();
    };
    tap({2, 1}, false);   // the pointer is there, but nothing pressed the touch surface
    tap({-2, -1}, true);  // a press away from the board
    EXPECT_TRUE(collectibles->sendersSeen.empty());
    // The hat's unit box at (2, 1) covers x 1.5 to 2.5 and y 0.5 to 1.5, so this point is off
    // centre but inside, while (-2, -1) was outside.
    tap({2.3f, 1.2f}, true);
    EXPECT_EQ(collectibles->sendersSeen.size(), 1u);
    EXPECT_FALSE(scene->Find("Hat")->ActiveSelf());
}

}  // namespace
}  // namespace lv

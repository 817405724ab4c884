/*
 * Runs background flyers, riders on a line and lines tied to a target in a headless engine, and
 * compares positions with values worked out by hand. A test loads its objects from JSON text,
 * moves time with Frames and then looks objects up by path. Riders and ties keep the shift they
 * had at first, so those tests run one frame on the authored layout before they move anything.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "support/temp_folder.h"

#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/render/line_renderer.h"
#include "engine/render/render_components.h"
#include "engine/runtime/engine.h"
#include "level/objects/background_flyers.h"
#include "level/objects/line_ties.h"
#include "level/objects/object_components.h"
#include "level/objects/random_area.h"
#include "support/scene_fixture.h"

namespace lv {
namespace {

using eng::Vec2;

using test::Near;

/// A headless engine on a virtual clock over a content folder of its own, holding one bare template "dot".
class DecorTest : public ::testing::Test {
protected:
    // Declared before the engine, so the folder is removed only after the engine is gone.
    test::TempFolder content{"lv-decor-test"};
    // Not owned: the engine owns the clock, so the pointer is dead after TearDown.
    eng::VirtualClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;
    std::shared_ptr<eng::Scene> scene;

    void SetUp() override {
        std::filesystem::create_directories(content.Path() / "templates");
        std::ofstream(content.Path() / "templates" / "dot.json") << R"({"name": "Dot"})";
        auto owned = std::make_unique<eng::VirtualClock>();
        // Taken before the move below, which leaves `owned` empty.
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
        engine->AddModule<eng::Content>(content.Path());
        engine->AddModule<eng::SceneLoader>(*engine);
        eng::RegisterRenderComponents(engine->Components());
        RegisterObjectComponents(engine->Components());
        RegisterRandomAreaComponents(engine->Components());
        engine->RunFrame();
    }
    void TearDown() override { engine.reset(); }

    // With `seconds` at 0 a frame still runs but time stands still, which lets a test see a launch
    // before any movement.
    void Frames(int count, double seconds = 0.1) {
        for (int i = 0; i < count; ++i) {
            clock->Advance(seconds);
            engine->RunFrame();
        }
    }
    void Load(const std::string& objects) {
        // The text is spliced into a JSON array, so several objects are separated by commas. The
        // previous scene is not unloaded here; a test that loads in a loop does that itself.
        scene = engine->GetModule<eng::SceneLoader>().LoadFromText("test", R"({"objects": [)" + objects + "]}");
    }
    [[nodiscard]] eng::GameObject& Find(std::string_view path) const {
        auto* found = scene->Find(path);
        // A wrong path ends the test with the path in the message instead of a null dereference.
        if (found == nullptr) {
            throw std::runtime_error("no " + std::string(path));
        }
        return *found;
    }
    /// Flyers over an area 4 wide and 2 high centred on (10, 5).
    void LoadFlyers(int limit, float delay, bool leftDirection, float speed = 1) {
        // The area's size is given as half extents: [2, 1] around (10, 5) spans x from 8 to 12 and
        // y from 4 to 6. Equal minimum and maximum fix the delay and the speed, so the heights are
        // what is left to chance. Doubled braces are how fmt writes a single one.
        Load(fmt::format(R"({{"name": "Flyers", "position": [10, 5], "components": [
            {{"type": "RectArea", "size": [2, 1]}},
            {{"type": "BackgroundFlyingObjects", "objects": ["templates/dot"], "objectsLimit": {},
              "spawnDelay": {{"min": {}, "max": {}}}, "leftDirection": {},
              "movementSpeed": {{"min": {}, "max": {}}}}}]}})",
                         limit, delay, delay, leftDirection, speed, speed));
    }
    [[nodiscard]] const BackgroundFlyingObjects& Flyers() const {
        return *Find("Flyers").GetComponent<BackgroundFlyingObjects>();
    }
};

TEST_F(DecorTest, FlyersLaunchOneAFrameUpToTheirLimit) {
    struct Case {
        int limit;
        float delay;
        std::vector<size_t> inFlight;  // after each frame
    };
    // A limit of 0 launches nothing. Without a delay one flyer is added each frame until there are
    // 3. With a delay of 0.25 s and frames of 0.1 s the first flyer comes at once and the second
    // in the fifth frame.
    for (const Case& c : {Case{0, 0, {0, 0, 0, 0}}, Case{3, 0, {1, 2, 3, 3, 3}}, Case{3, 0.25f, {1, 1, 1, 1, 2}}}) {
        // At this speed a flyer covers 0.005 units in five frames, so none arrives and lowers the
        // count.
        LoadFlyers(c.limit, c.delay, true, 0.01f);
        std::vector<size_t> seen;
        for (size_t i = 0; i < c.inFlight.size(); ++i) {
            Frames(1);
            seen.push_back(Flyers().ActiveObjects().size());
        }
        EXPECT_EQ(seen, c.inFlight) << "limit " << c.limit << ", delay " << c.delay;
        // Each case gets a scene of its own, with the old one unloaded and a frame run before the
        // next load.
        engine->GetWorld().UnloadScene(scene);
        engine->RunFrame();
    }
}

TEST_F(DecorTest, FlyersInFlightLeaveTheChancesOfPlayAlone) {
    engine->GetRandom().Seed(5);
    LoadFlyers(3, 0.1f, true, 2);
    Frames(41);  // the start, launches, arrivals and new launches
    // The same seed must give the same first number after the flight as without it, so the flyers'
    // random choices do not draw from the engine's generator. Code that did would shift every
    // later draw of play.
    uint32_t drawnAfterFlight = engine->GetRandom().NextUInt();
    engine->GetRandom().Seed(5);
    EXPECT_EQ(drawnAfterFlight, engine->GetRandom().NextUInt());
}

TEST_F(DecorTest, AFlyerCrossesFromOneSideEdgeToTheOtherAndIsDestroyedThere) {
    for (bool left : {true, false}) {
        // The delay of 100 s keeps a new flyer from replacing the one that arrives, so the list
        // can be seen empty at the end.
        LoadFlyers(1, 100, left, 2);
        // No time passes in this frame, so the flyer is still exactly at its start.
        Frames(1, 0);
        ASSERT_EQ(Flyers().ActiveObjects().size(), 1u);
        auto entry = Flyers().ActiveObjects()[0];
        // Becomes false once its object is destroyed, which the check after the crossing relies
        // on.
        auto flyer = entry.transform;
        Vec2 start = flyer->GetTransform().Position();
        EXPECT_FLOAT_EQ(start.x, left ? 12 : 8) << "starts on the far edge";
        EXPECT_FLOAT_EQ(entry.endPoint.x, left ? 8 : 12);
        EXPECT_GE(start.y, 4);
        EXPECT_LE(start.y, 6);
        EXPECT_EQ(flyer->GetTransform().LocalScale().x, left ? 1 : -1) << "art facing left is mirrored to fly right";
        EXPECT_EQ(flyer->Parent(), &Find("Flyers"));

        Frames(1);
        // One frame of 0.1 s at speed 2 covers 0.2 units towards the end point.
        EXPECT_TRUE(Near(flyer->GetTransform().Position(), start + (entry.endPoint - start).Normalized() * 0.2f));
        Frames(24);  // the crossing is at most sqrt(4 * 4 + 2 * 2) < 5 long
        EXPECT_FALSE(flyer) << "destroyed on arrival";
        EXPECT_TRUE(Flyers().ActiveObjects().empty());
        engine->GetWorld().UnloadScene(scene);
        engine->RunFrame();
    }
}

TEST_F(DecorTest, ARiderStaysOnItsEndOfTheLineTurnedAlongTheLastSegment) {
    Load(R"({"name": "Rope", "components": [{"type": "LineRenderer", "positions": [[0, 0], [1, 0], [2, 0]]}]},
        {"name": "Sign", "position": [2, -0.5], "components": [
            {"type": "FollowLineSide", "lineRenderer": "/Rope", "back": true}]},
        {"name": "Lantern", "position": [0, -0.5], "components": [
            {"type": "FollowLineSide", "lineRenderer": "/Rope", "mirror": true, "anchor": "/Anchor", "view": "View"}],
         "children": [{"name": "View"}]},
        {"name": "Anchor", "position": [-1, 0]})");
    // Runs while the rope still has its authored points, so the shift from each rider's end, (0,
    // -0.5) for both, is the one expected later.
    Frames(1);
    auto line = Find("Rope").GetComponent<eng::LineRenderer>();
    line->SetPosition(1, {2, 2});
    line->SetPosition(2, {3, 3});
    Frames(1);
    auto& sign = Find("Sign").GetTransform();
    // The last point (3, 3) plus the shift (0, -0.5).
    EXPECT_TRUE(Near(sign.Position(), {3, 2.5f}));
    EXPECT_NEAR(sign.Rotation(), 45, 0.01f);
    auto& lantern = Find("Lantern").GetTransform();
    EXPECT_TRUE(Near(lantern.Position(), {0, -0.5f}));
    // The first point has not moved, but the segment now runs from its neighbour (2, 2) down to
    // (0, 0), which is 225 degrees.
    EXPECT_NEAR(lantern.Rotation(), 225, 0.01f);
    EXPECT_EQ(Find("Lantern/View").GetTransform().LocalScale().y, 1);

    // Moves the anchor from the left of the rope's first point to its right, which sends the
    // mirrored lantern from that point to its neighbour at (2, 2).
    Find("Anchor").GetTransform().SetLocalPosition({1, 0});
    Frames(1);
    EXPECT_TRUE(Near(lantern.Position(), {2, 1.5f})) << "on the neighbour, with its shift";
    EXPECT_NEAR(lantern.Rotation(), 45, 0.01f);
    EXPECT_EQ(Find("Lantern/View").GetTransform().LocalScale().y, -1) << "turned over so that it hangs down";
}

TEST_F(DecorTest, ALineKeepsItsLastPointTiedToItsTarget) {
    Load(R"({"name": "Vine", "position": [1, 0], "components": [
            {"type": "LineRenderer", "useWorldSpace": false, "positions": [[0, 0], [0, -2]]},
            {"type": "LineFollow", "lineRenderer": ".", "target": "/Leaf"}]},
        {"name": "Leaf", "position": [1.5, -2.5]},
        {"name": "Swing", "position": [0, 0], "components": [
            {"type": "LineRenderer", "useWorldSpace": false, "positions": [[0, 0], [1, 1]]},
            {"type": "LineFollow", "lineRenderer": ".", "target": "/Weight", "mirror": true}]},
        {"name": "Weight", "position": [2, 2]})");
    Frames(1);
    Find("Leaf").GetTransform().SetPosition({2.5f, -3});
    Frames(1);
    auto vine = Find("Vine").GetComponent<eng::LineRenderer>();
    EXPECT_TRUE(Near(vine->GetPosition(0), {0, 0}));
    // The leaf went from (1.5, -2.5) to (2.5, -3), a change of (1, -0.5), and the same change is
    // added to the point's (0, -2). The gap between point and leaf stays; the point does not snap
    // to the leaf.
    EXPECT_TRUE(Near(vine->GetPosition(1), {1, -2.5f})) << "moved as far as the leaf";

    auto swing = Find("Swing").GetComponent<eng::LineRenderer>();
    Find("Weight").GetTransform().SetPosition({3, 2});
    Frames(1);
    // The weight began (1, 1) away from the last point, and that shift is kept: (3, 2) less (1, 1)
    // is (2, 1). The other point takes the line's fixed start, (0, 0).
    EXPECT_TRUE(Near(swing->GetPosition(0), {2, 1})) << "a target on the right is tied to the first point";
    EXPECT_TRUE(Near(swing->GetPosition(1), {0, 0}));
    Find("Weight").GetTransform().SetPosition({-1, 2});
    Frames(1);
    EXPECT_TRUE(Near(swing->GetPosition(0), {0, 0}));
    // The points have swapped roles, but the shift is the same: (-1, 2) less (1, 1) is (-2, 1).
    EXPECT_TRUE(Near(swing->GetPosition(1), {-2, 1})) << "and one on the left to the last";
}

}  // namespace
}  // namespace lv

/*
 * Plays pointer strokes in world units against the capture and counts the events it raises. SetUp
 * subscribes before it activates the drawing, so no event of a test is missed. A stroke is a
 * press, then moves that each run a frame, then a release, and the counters and the point list are
 * read between these steps. Walls on the obstacle layer show where points may not go, and the last
 * test works on a touch panel without an engine.
 */
#include "drawing/mouse_drawing.h"

#include "drawing_fixture.h"

namespace lv {
namespace {

using eng::Vec2;

class MouseDrawingTest : public testing::DrawingTest {
protected:
    std::vector<Vec2> added;
    int started = 0;
    int finished = 0;
    std::vector<eng::Subscription> subscriptions;

    void SetUp() override {
        DrawingTest::SetUp();
        subscriptions.push_back(drawing->OnPointAdded().Subscribe([this](const Vec2& p) { added.push_back(p); }));
        subscriptions.push_back(drawing->OnLineStarted().Subscribe([this] { ++started; }));
        subscriptions.push_back(drawing->OnLineFinished().Subscribe([this] { ++finished; }));
        drawing->Activate();
    }
    /// Draws rightwards from x0 in steps, pressing first.
    void DrawAlong(float y, float x0, float x1, float step) {
        // Leaves the pointer down, so the caller ends the stroke. The slack of 1e-4 keeps the last
        // step despite float rounding: from -1 to 0 in steps of 0.05 gives twenty moves.
        Press({x0, y});
        for (float x = x0 + step; x <= x1 + 1e-4f; x += step) {
            MoveTo({x, y});
        }
    }
};

TEST_F(MouseDrawingTest, AStrokeFixesPointsAtTheSpacingWithALiveTailAndFinishesAtRelease) {
    DrawAlong(0, -1, 0, 0.05f);
    const auto& points = drawing->Points();
    ASSERT_GE(points.size(), 3u);
    // Stops before the last point, since the tail follows the finger and may lie closer to its
    // neighbour than the spacing of 0.1.
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        EXPECT_GE(Distance(points[i - 1], points[i]), 0.1f - 1e-4f);
    }
    EXPECT_NEAR(points.back().x, 0, 1e-3);  // the tail is on the finger
    EXPECT_EQ(started, 1);
    EXPECT_EQ(added.front(), points.front());  // the start point is an event too
    size_t eventsBefore = added.size();
    Release({0, 0});
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(added.size(), eventsBefore + 1);  // the release position, with no new point
}

TEST_F(MouseDrawingTest, AShortLineIsDroppedSilentlyAndItsPointsStay) {
    Press({0, 0});
    MoveTo({0.12f, 0});
    ASSERT_EQ(drawing->Points().size(), 2u);
    size_t events = added.size();
    // With just two points, 0.12 apart, the release raises neither the finish event nor the
    // closing point event that a longer stroke gets.
    Release({0.12f, 0});
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(added.size(), events);
    EXPECT_EQ(drawing->Points().size(), 2u);
}

TEST_F(MouseDrawingTest, APressInsideAnObstacleStartsTheLineWhereTheFingerLeavesIt) {
    // The wall covers -0.5 to 0.5 on both axes, so 0 and 0.2 are inside and 0.8 is outside. The
    // line starts at the finger's position, 0.8, and not at the face it crossed.
    Wall({0, 0}, {1, 1});
    Press({0, 0});
    MoveTo({0.2f, 0});
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(drawing->Points().empty());
    MoveTo({0.8f, 0});
    EXPECT_EQ(started, 1);
    ASSERT_EQ(drawing->Points().size(), 1u);
    EXPECT_NEAR(drawing->Points()[0].x, 0.8f, 1e-3);
}

TEST_F(MouseDrawingTest, PushingIntoAWallSlidesAlongItsFaceAndStaysBlocked) {
    Wall({0, 1.5f}, {4, 1});  // its bottom face lies at y = 1
    Press({-1, 0});
    // Ends at (0, 0.9), which is 0.1 below the face, so that the slide begins from a point near
    // the wall.
    for (float t = 0; t <= 1.0001f; t += 0.05f) {
        MoveTo({-1 + t, 0.9f * t});  // climb to just under the face
    }
    size_t before = drawing->Points().size();
    for (float x = 0.05f; x <= 1.5f; x += 0.05f) {
        // The wall covers y from 1 to 2 and x from -2 to 2, so each of these positions is inside
        // it.
        MoveTo({x, 1.3f});  // the finger is inside the wall, moving right
        EXPECT_TRUE(drawing->IsBlocked().Value());
    }
    const auto& points = drawing->Points();
    EXPECT_GT(points.size(), before + 3);
    for (size_t i = before; i < points.size(); ++i) {
        EXPECT_LT(points[i].y, 1.0f);  // every slid point stays out of the wall
        // Slid points are held about 0.11 below the face at y = 1; anything from 0.87 to 0.91
        // passes.
        EXPECT_NEAR(points[i].y, 1.0f - 0.11f, 0.02f);
    }
    EXPECT_GT(points.back().x, 1.0f);
}

TEST_F(MouseDrawingTest, DeactivatingFinishesALineOnceAndIdleDeactivationRaisesNothing) {
    // SetUp has activated the capture, but no line is open yet, so there is nothing to finish.
    drawing->Deactivate();
    EXPECT_EQ(finished, 0);
    drawing->Activate();
    Press({0, 0});
    MoveTo({0.15f, 0});
    drawing->Deactivate();
    // The first call finished the line. Neither a second call nor the late release may count it
    // again.
    drawing->Deactivate();
    EXPECT_EQ(finished, 1);
    Release({0.15f, 0});
    EXPECT_EQ(finished, 1);
}

TEST_F(MouseDrawingTest, ASubscriberThatDeactivatesInsideAPointEventEndsTheFrameQuietly) {
    // Switches the capture off from inside its own event once four points exist. The moves that
    // follow, and the release, reach an inactive capture and must not raise a second finish.
    auto stop = drawing->OnPointAdded().Subscribe([this](const Vec2&) {
        if (drawing->Points().size() >= 4) {
            drawing->Deactivate();
        }
    });
    DrawAlong(0, 0, 1, 0.12f);
    Release({1, 0});
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(drawing->Activated().Value());
}

TEST_F(MouseDrawingTest, ClearLineKeepsTheLineGoingAndTheNextFrameStartsAgain) {
    int resets = 0;
    auto reset = drawing->OnReset().Subscribe([&] { ++resets; });
    DrawAlong(0, 0, 0.5f, 0.1f);
    drawing->ClearLine();
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(drawing->Points().empty());
    // The pointer is still down, so this move lays a new first point at 0.6 and does not join up
    // with the cleared stroke that ended at 0.5.
    MoveTo({0.6f, 0});
    ASSERT_EQ(drawing->Points().size(), 1u);
    EXPECT_NEAR(drawing->Points()[0].x, 0.6f, 1e-3);
}

TEST_F(MouseDrawingTest, WildStrokesNeverBreakTheCapture) {
    Wall({0, 0}, {0.5f, 0.5f});
    Press({-2, -2});
    // Doubling back, a closed loop, thousands of points, no movement, leaving the picture while pressed.
    for (int i = 0; i < 3000; ++i) {
        // 3000 steps of 0.05 radians make 150 radians, nearly 24 laps of the same circle around
        // the wall, so the line keeps running over itself.
        float a = static_cast<float>(i) * 0.05f;
        MoveTo({std::cos(a) * 1.5f, std::sin(a) * 1.5f});
    }
    MoveTo({0, 0});
    MoveTo({0, 0});
    input->InjectPointerLeave();
    Frame();
    Release({50, 50});
    for (Vec2 p : drawing->Points()) {
        ASSERT_TRUE(p.IsFinite());
    }
    // The line may end when the pointer leaves or at the release, but not at both.
    EXPECT_LE(finished, 1);
}

TEST(TouchPanelTest, FlagsLastOneFrameAndRepeatsChangeNothing) {
    TouchPanel panel;
    // An up without a down before it must not raise the flag.
    panel.TouchUp();
    EXPECT_FALSE(panel.GetTouchUp());
    panel.TouchDown();
    panel.TouchDown();
    EXPECT_TRUE(panel.GetTouch());
    EXPECT_TRUE(panel.GetTouchDown());
    // Called by hand, as no engine runs here. It drops the one-frame flags and keeps the held
    // state.
    panel.LateUpdate();
    EXPECT_FALSE(panel.GetTouchDown());
    EXPECT_TRUE(panel.GetTouch());
    panel.TouchUp();
    EXPECT_TRUE(panel.GetTouchUp());
    EXPECT_FALSE(panel.GetTouch());
    panel.LateUpdate();
    EXPECT_FALSE(panel.GetTouchUp());
}

}  // namespace
}  // namespace lv

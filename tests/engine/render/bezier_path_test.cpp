/*
 * Checks path length, walking by distance, nearest-point lookup and the line drawn from a path.
 * Paths are set up in their object's local space but queried in world space, so most objects stand
 * away from the origin to expose a missing transform. Straight-sided paths keep the expected
 * distances easy to work out by hand, and one circle covers real curves.
 */
#include "engine/render/bezier_path.h"

#include "engine/render/line_renderer.h"
#include "engine/render/spline_visualizer.h"
#include "render_fixture.h"

#include <numbers>

namespace eng {
namespace {

using BezierPathTest = testing::RenderFixture;

// Builds linear points with empty tangents, so the pieces are straight and the path's length is
// the plain sum of its sides.
std::vector<SplinePoint> Corners(std::initializer_list<Vec2> positions) {
    std::vector<SplinePoint> points;
    for (Vec2 p : positions) {
        points.push_back({p, TangentMode::Linear, {}, {}});
    }
    return points;
}

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 0.002f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(BezierPathTest, MeasuresAndWalksAnOpenPathInWorldSpaceWithBothEndModes) {
    auto object = Make("Path", {10, 1});
    auto path = object->AddComponent<BezierPath>();
    path->SetPoints(Corners({{0, 0}, {2, 0}, {2, 1}}));
    EXPECT_NEAR(path->Length(), 3, 1e-4);
    struct Case {
        float distance;
        PathEndMode mode;
        Vec2 expected;
    };
    for (auto [distance, mode, expected] : std::vector<Case>{
             {0, PathEndMode::Loop, {10, 1}},
             {1, PathEndMode::Loop, {11, 1}},
             {2.5f, PathEndMode::Loop, {12, 1.5f}},
             {3.5f, PathEndMode::Loop, {10.5f, 1}},     // starts over
             {-0.5f, PathEndMode::Loop, {12, 1.5f}},    // counts back from the end
             {3.5f, PathEndMode::Reverse, {12, 1.5f}},  // turns back at the end
             {5.5f, PathEndMode::Reverse, {10.5f, 1}},
             {6, PathEndMode::Reverse, {10, 1}},
         }) {
        ExpectNear(path->PointAt(distance, mode), expected);
    }
    ExpectNear(path->LastVertex(), {12, 2});

    // A quarter turn sends local (1, 0) to (0, 1) and (2, 1) to (-1, 2); adding the object's (10,
    // 1) gives the points below.
    object->GetTransform().SetRotation(90);  // the path follows its object
    ExpectNear(path->PointAt(1), {10, 2});
    ExpectNear(path->LastVertex(), {9, 3});
}

// The result is the distance along the path to the nearest point, not the gap to it. In world
// space the corner is at (4, -1), so (6, 2) is nearest to (4, 2): 4 along the first piece plus 3
// up the second makes 7.
TEST_F(BezierPathTest, ClosestDistanceFindsTheNearestPointOnTheCurve) {
    auto path = Make("Path", {0, -1})->AddComponent<BezierPath>();
    path->SetPoints(Corners({{0, 0}, {4, 0}, {4, 4}}));
    EXPECT_NEAR(path->ClosestDistance({1.5f, 0}), 1.5f, 1e-3) << "beside the first piece";
    EXPECT_NEAR(path->ClosestDistance({6, 2}), 7, 1e-3) << "beside the second";
    EXPECT_NEAR(path->ClosestDistance({-3, -5}), 0, 1e-3) << "beyond the start";
    EXPECT_NEAR(path->ClosestDistance({9, 9}), 8, 1e-3) << "beyond the end";
}

TEST_F(BezierPathTest, ACurvedClosedPathIsMeasuredAlongTheCurveAndEndsWhereItBegan) {
    auto path = Make("Path")->AddComponent<BezierPath>();
    path->SetClosed(true);
    // A circle of radius 1 from four smooth points.
    constexpr float k = 0.5523f;
    // Tangents are offsets from their own point, the incoming one first; opposite pairs keep the
    // curve smooth where pieces meet.
    path->SetPoints({{{1, 0}, TangentMode::Continuous, {0, -k}, {0, k}},
                     {{0, 1}, TangentMode::Continuous, {k, 0}, {-k, 0}},
                     {{-1, 0}, TangentMode::Continuous, {0, k}, {0, -k}},
                     {{0, -1}, TangentMode::Continuous, {-k, 0}, {k, 0}}});
    EXPECT_NEAR(path->Length(), 2 * std::numbers::pi_v<float>, 0.01f);
    ExpectNear(path->PointAt(path->Length()), {1, 0});
    ExpectNear(path->LastVertex(), {1, 0});
}

TEST_F(BezierPathTest, AnEmptyPathAnswersWithoutFailing) {
    auto path = Make("Path", {3, 4})->AddComponent<BezierPath>();
    EXPECT_EQ(path->Length(), 0);
    // With no points, the object's own position is the answer.
    ExpectNear(path->PointAt(2), {3, 4});
    EXPECT_EQ(path->ClosestDistance({1, 1}), 0);
}

// Setting the path and changing its points must both refresh the line at once, as no frame is run.
// The line uses the view's local space, so the expected positions are world points minus the
// view's (1, 1).
TEST_F(BezierPathTest, TheVisualizerSamplesThePathAndFollowsItsChanges) {
    auto pathObject = Make("Path");
    auto path = pathObject->AddComponent<BezierPath>();
    path->SetPoints(Corners({{0, 0}, {2, 0}}));
    auto view = Make("View", {1, 1});
    auto line = view->AddComponent<LineRenderer>();
    line->SetUseWorldSpace(false);
    auto visualizer = view->AddComponent<SplineVisualizer>();
    visualizer->SetPath(path);
    ASSERT_EQ(line->PositionCount(), 6) << "samples at 0, 0.5, 1, 1.5 and 2, then the last vertex";
    for (int i = 0; i < 5; ++i) {
        ExpectNear(line->GetPosition(i), Vec2{0.5f * static_cast<float>(i), 0} - Vec2{1, 1});
    }
    ExpectNear(line->GetPosition(5), {1, -1});

    path->SetPoints(Corners({{0, 0}, {0, 1.2f}}));
    // A length of 1.2 gives samples at 0, 0.5 and 1, then the last vertex, which here is not
    // itself a sample.
    ASSERT_EQ(line->PositionCount(), 4);
    ExpectNear(line->GetPosition(3), {-1, 0.2f});

    visualizer->SetEnabled(false);
    path->SetPoints(Corners({{0, 0}, {3, 0}}));
    EXPECT_EQ(line->PositionCount(), 4) << "a disabled visualizer no longer listens";
}

}  // namespace
}  // namespace eng

/*
 * Exercises the 2D geometry helpers, the transform conversions and the random and list helpers
 * against values worked out by hand. Most geometry cases need no engine, while the transform and
 * random cases build one on a virtual clock. Results that go through floating-point trigonometry
 * or division are mostly compared with a tolerance.
 */
#include "core/helpers/math_help.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/helpers/random_help.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace lv {
namespace {

using eng::Vec2;

TEST(MathHelpTest, AnglesOfDirections) {
    // Angles run counter-clockwise from the x axis, and straight down gives 270, not -90.
    EXPECT_FLOAT_EQ(MathHelp::RotationTo2D({0, -1}), 270);
    EXPECT_FLOAT_EQ(MathHelp::RotationTo2D({1, 0}), 0);
    EXPECT_NEAR(MathHelp::RotationTo2D({-1, 1}), 135, 1e-4);
    Vec2 turned = MathHelp::RotateClockWise({0, 1}, 90);
    EXPECT_NEAR(turned.x, 1, 1e-5);
    EXPECT_NEAR(turned.y, 0, 1e-5);
    EXPECT_NEAR(MathHelp::AngleBetween({1, 0}, {0, 2}), 90, 1e-4);
    // Nearly parallel vectors used to give not-a-number through a cosine a hair above 1.
    float parallel = MathHelp::AngleBetween({0.1f, 0.3f}, {0.1f * 3.0000002f, 0.3f * 3.0000002f});
    EXPECT_FALSE(std::isnan(parallel));
    EXPECT_NEAR(parallel, 0, 0.1);
    // The opposite end of the cosine range: nearly opposed vectors must give about 180.
    EXPECT_NEAR(MathHelp::AngleBetween({1, 1e-7f}, {-1, 0}), 180, 0.1);
}

TEST(MathHelpTest, SegmentIntersections) {
    // The point is compared even when no hit is expected. A plain miss must write {0, 0}, but the
    // horizontal-across-vertical case with aligned off returns false and still gives {1, 1}.
    struct Case {
        Vec2 a1, a2, b1, b2;
        bool aligned;
        bool expected;
        Vec2 point;
    };
    const Case cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, false, true, {1, 1}},     // a plain cross
        {{2, 2}, {0, 0}, {2, 0}, {0, 2}, false, true, {1, 1}},     // ends given in either order
        {{0, 1}, {2, 1}, {1, 0}, {1, 2}, true, true, {1, 1}},      // horizontal across vertical
        {{0, 1}, {2, 1}, {1, 0}, {1, 2}, false, false, {1, 1}},    // ... answers alignedLinesEnabled
        {{0, 0}, {0, 2}, {1, 0}, {1, 2}, true, false, {0, 0}},     // two verticals never cross
        {{0, 0}, {1, 1}, {0, 1}, {1, 2}, true, false, {0, 0}},     // parallel
        {{0, 0}, {1, 1}, {2, 0}, {3, -1}, true, false, {0, 0}},    // lines cross outside the segments
        {{0, 0}, {2, 0}, {1, 0.5f}, {1, 3}, true, false, {0, 0}},  // vertical above the other
    };
    for (auto& c : cases) {
        // Starts at a value that no case expects, so a call that left the output untouched would
        // fail.
        Vec2 hit{9, 9};
        bool result = MathHelp::HasIntersection2D(c.a1, c.a2, c.b1, c.b2, c.aligned, hit);
        EXPECT_EQ(result, c.expected) << c.a1.x << "," << c.a1.y << " " << c.b1.x << "," << c.b1.y;
        EXPECT_NEAR(hit.x, c.point.x, 1e-5);
        EXPECT_NEAR(hit.y, c.point.y, 1e-5);
    }
}

TEST(MathHelpTest, DistancesToRaysAndSegments) {
    // The segment's bounding box has no height, so {5, 1} lies outside it and the distance goes to
    // an end: sqrt(5*5 + 1*1), not the perpendicular 1.
    EXPECT_NEAR(MathHelp::DistanceToLine({5, 1}, {0, 0}, {10, 0}), std::sqrt(26.f), 1e-4);  // outside the flat box
    EXPECT_NEAR(MathHelp::DistanceToLine({5, 0.5f}, {0, 0}, {10, 1}), 0, 1e-5);
    EXPECT_NEAR(MathHelp::DistanceToRay({3, 4}, {0, 0}, {1, 0}), 4, 1e-5);
    // The projection factor is (-3 * 2 + 4 * 0) / 4 = -1.5, and -1.5 * 2 gives -3.
    Vec2 foot = MathHelp::ProjectionOnRay({-3, 4}, {0, 0}, {2, 0});  // not clamped behind the start
    EXPECT_NEAR(foot.x, -3, 1e-5);
}

TEST(MathHelpTest, WorldAndLocalThroughATransform) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>());
    auto scene = engine.GetWorld().CreateScene("test");
    auto object = engine.GetWorld().CreateObject("A", *scene);
    object->GetTransform().SetLocalPosition({2, 0});
    object->GetTransform().SetLocalScale({-1, 1});
    // The offset is removed before the mirrored scale: (3 - 2) / -1 = -1. The z value passes
    // through unchanged.
    eng::Vec3 local = MathHelp::WorldToLocal(object->GetTransform(), {3, 1, 5});
    EXPECT_NEAR(local.x, -1, 1e-5);
    EXPECT_NEAR(local.y, 1, 1e-5);
    EXPECT_FLOAT_EQ(local.z, 5);
    eng::Vec3 back = MathHelp::LocalToWorld(object->GetTransform(), local);
    EXPECT_NEAR(back.x, 3, 1e-5);
}

TEST(RandomHelpTest, RangesAndListsFromTheEnginesGenerator) {
    eng::Engine engine(std::make_unique<eng::VirtualClock>(), 7);
    IntRange ints{3, 4};
    FloatRange floats{3, 4};
    std::vector<int> list{1, 2, 3};
    int signs = 0;
    for (int i = 0; i < 500; ++i) {
        // The integer range leaves out its upper bound, so {3, 4} can only give 3. The float range
        // is allowed to reach 4.
        ASSERT_EQ(ints.Randomized(), 3);
        float f = floats.Randomized();
        ASSERT_TRUE(f >= 3 && f <= 4);
        signs += RandomHelp::Sign();
        int pick = List::GetRandom(list);
        ASSERT_TRUE(pick >= 1 && pick <= 3);
        Vec2 p = MathHelp::RandomPointOnLine({0, 0}, {2, 0});
        ASSERT_TRUE(p.x >= 0 && p.x <= 2 && p.y == 0);
    }
    // With equal chances of +1 and -1, the sum of 500 draws has a standard deviation of about 22,
    // so 100 leaves wide room.
    EXPECT_LT(std::abs(signs), 100);
    EXPECT_EQ(List::GetAndRemoveLast(list), 3);
    // The call above shortened the list to {1, 2}.
    EXPECT_EQ(List::GetLast(list), 2);
    std::vector<int> empty;
    EXPECT_THROW(List::GetLast(empty), std::out_of_range);
    EXPECT_THROW(List::GetRandom(empty), std::out_of_range);
}

}  // namespace
}  // namespace lv

/*
 * Tests polygon decomposition by itself and then colliders inside a running physics world. The
 * decomposition test compares the summed area of the convex pieces with a known area, using the
 * geometry helpers at the top. The world tests build objects through the PhysicsTest fixture,
 * advance time with Steps or Seconds, and read back resting heights, point queries or attached
 * bodies. The last one feeds in unusable values, expects a warning for each case, and then checks
 * that an ordinary ball still comes to rest.
 */
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/log.h"
#include "engine/physics/polygon_decomposition.h"
#include "physics_fixture.h"

namespace eng::testing {
namespace {

using ColliderTest = PhysicsTest;

// Shoelace formula: sums the cross products of neighbouring corners, the last paired with the
// first. The result is signed, positive for counter-clockwise order. The unit square from (0,0)
// counter-clockwise sums to 2 and gives 1.
float Area(const std::vector<Vec2>& polygon) {
    float twice = 0;
    for (size_t i = 0; i < polygon.size(); ++i) {
        twice += polygon[i].Cross(polygon[(i + 1) % polygon.size()]);
    }
    return twice / 2;
}

/// Checks that the pieces are convex, counter-clockwise and small enough, and returns the area they cover.
float CheckPieces(const std::vector<std::vector<Vec2>>& pieces) {
    // Overlapping pieces would make this sum too large and gaps too small, so comparing it with
    // the expected area tests the coverage as well. No pieces at all give 0.
    float area = 0;
    for (const auto& piece : pieces) {
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), 8u);
        for (size_t i = 0; i < piece.size(); ++i) {
            Vec2 a = piece[i];
            Vec2 b = piece[(i + 1) % piece.size()];
            Vec2 c = piece[(i + 2) % piece.size()];
            // Being strict, this also refuses repeated corners and three in a row on one line:
            // (0,0), (1,0), (2,0) gives exactly 0.
            EXPECT_GT((b - a).Cross(c - b), 0) << "convex and counter-clockwise";
        }
        area += Area(piece);
    }
    return area;
}

// Corners run counter-clockwise from the rightmost point. The first one is not repeated at the
// end, which Area relies on when it closes the outline itself.
std::vector<Vec2> Circle(int count, float radius, Vec2 center = {}) {
    std::vector<Vec2> points;
    for (int i = 0; i < count; ++i) {
        float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        points.push_back(center + Vec2{radius * std::cos(angle), radius * std::sin(angle)});
    }
    return points;
}

TEST(PolygonDecomposition, SplitsConcaveCrossedAndHoledOutlinesIntoConvexPiecesOfTheSameArea) {
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        float angle = std::numbers::pi_v<float> * static_cast<float>(i) / 5;
        // Alternating radii make each inner corner a notch, so the star cannot pass as one convex
        // piece.
        float radius = i % 2 == 0 ? 2.0f : 0.8f;
        star.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    auto circle = Circle(40, 1);
    struct Case {
        const char* name;
        std::vector<std::vector<Vec2>> outlines;
        float area;
    };
    // The bow tie covers two triangles of area 1 each, though its signed area is 0. Hole and
    // island wind the same way as the outer square, so nesting alone decides what is solid: 16 - 4
    // = 12 for the hole, 36 - 16 + 4 = 24 with the island.
    std::vector<Case> cases{
        {"L shape, clockwise", {{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}}}, 3},
        {"star", {star}, std::abs(Area(star))},
        {"bow tie crossing itself", {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, 2},
        {"square with a square hole", {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}}, 12},
        {"ring with an island in its hole",
         {{{0, 0}, {6, 0}, {6, 6}, {0, 6}}, {{1, 1}, {5, 1}, {5, 5}, {1, 5}}, {{2, 2}, {4, 2}, {4, 4}, {2, 4}}},
         36 - 16 + 4},
        {"40-gon", {circle}, Area(circle)},
        {"only collinear points", {{{0, 0}, {1, 0}, {2, 0}}}, 0},
        {"a sliver thinner than the grid merges", {{{0, 0}, {5, 0}, {5, 0.001f}}}, 0},
    };
    for (const auto& test : cases) {
        auto result = DecomposeIntoConvex(test.outlines);
        // Holds for the collinear points and the sliver too: an outline that shrinks to nothing
        // yields no area but does not count as rejected.
        EXPECT_EQ(result.rejectedPaths, 0) << test.name;
        EXPECT_NEAR(CheckPieces(result.pieces), test.area, 1e-3f) << test.name;
    }
    // One outline per reason to reject: a NaN coordinate, fewer than three points, and a
    // coordinate far too large.
    auto rejected = DecomposeIntoConvex({{{0, 0}, {1, NAN}, {1, 1}}, {{0, 0}, {1, 1}}, {{0, 0}, {1e9f, 0}, {0, 1}}});
    EXPECT_EQ(rejected.rejectedPaths, 3);
    EXPECT_TRUE(rejected.pieces.empty());
}

TEST_F(ColliderTest, AConcavePolygonIsSolidOnlyWhereItsOutlineIs) {
    // A U: two arms and a floor, open at the top between x = 1 and x = 2.
    auto cup = Make("Cup");
    auto polygon = cup->AddComponent<PolygonCollider>();
    polygon->SetPoints({{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    EXPECT_TRUE(physics->OverlapPoint({0.5f, 2.5f}));
    EXPECT_TRUE(physics->OverlapPoint({1.5f, 0.5f}));
    // This point lies in the notch; a collider that took the convex hull of the outline would
    // report it as solid.
    EXPECT_FALSE(physics->OverlapPoint({1.5f, 2}));

    // The ball is 0.6 wide and the notch 1, so it fits and rests with its centre at 1 + 0.3 = 1.3.
    // On a convex hull it would stop at 3.3.
    auto ball = Ball({1.5f, 4}, 0.3f);
    Seconds(2);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Position().y, 1.3f, 0.03f) << "falls into the notch";
}

/// Flies at a constant speed toward the dome's middle, as a bee attacking what hides under it.
class Bee final : public Component {
public:
    Bee(Ref<Rigidbody> target, float speed) : _target(std::move(target)), _speed(speed) {}
    // Aims afresh and overwrites the velocity on each fixed update, so a bee thrown back by a
    // collision resumes its attack at full speed. The aim point is 0.5 above the body's position,
    // inside the arc, and can only be reached through the shell.
    void FixedUpdate() override {
        auto body = GetComponent<Rigidbody>();
        Vec2 aim = _target->Position() + Vec2{0, 0.5f};
        body->SetVelocity((aim - body->Position()).Normalized() * _speed);
    }

private:
    Ref<Rigidbody> _target;
    float _speed;
};

TEST_F(ColliderTest, ADomeDrawnAsALineOfMassFiftyFallsAndKeepsOutTwentyBees) {
    // The ground is a thin line too: two bare edges would pass through each other.
    auto ground = Make("Ground");
    ground->AddComponent<EdgeCollider>()->SetPoints({{-20, 0}, {20, 0}});
    constexpr float kRadius = 2;
    constexpr float kThickness = 0.1f;
    constexpr float kBeeRadius = 0.2f;
    auto dome = Make("Dome", {0, 1});
    auto domeBody = AddBody(*dome, BodyType::Dynamic, 50);
    auto line = dome->AddComponent<EdgeCollider>();
    // Twenty-five points form a half circle from (2, 0) over the top to (-2, 0), leaving the
    // underside open.
    std::vector<Vec2> arc;
    for (int i = 0; i <= 24; ++i) {
        float angle = std::numbers::pi_v<float> * static_cast<float>(i) / 24;
        arc.push_back({kRadius * std::cos(angle), kRadius * std::sin(angle)});
    }
    line->SetPoints(arc);
    line->SetEdgeRadius(kThickness);
    Seconds(1);
    // The arc's ends lie at local height 0 and the edge radius thickens them by 0.1, so the body
    // settles that far above the ground line.
    EXPECT_NEAR(domeBody->Position().y, kThickness, 0.02f) << "an edge line on a dynamic body has mass and falls";

    std::vector<Ref<Rigidbody>> bees;
    for (int i = 0; i < 20; ++i) {
        // Dividing by 19 spreads the twenty bees over both ends of the range, from 15 to 165
        // degrees.
        float angle = (15 + 150 * static_cast<float>(i) / 19) * kDegToRad;
        auto bee = Make("Bee", {6 * std::cos(angle), 6 * std::sin(angle)});
        auto body = AddBody(*bee);
        // Steering alone should move the bees.
        body->SetGravityScale(0);
        AddCircle(*bee, kBeeRadius);
        bee->AddComponent<Bee>(domeBody, 6.0f);
        bees.push_back(body);
    }
    float closest = 100;
    // Advancing one step at a time samples the distances after each step, so a bee that slips in
    // and out again is still noticed.
    for (int step = 0; step < 7 * 50; ++step) {
        Steps(1);
        // Distances are measured in the dome's own frame, because the bees may push and tilt it.
        Matrix2D toDome = Matrix2D::Trs(domeBody->Position(), domeBody->Rotation(), {1, 1}).Inverse();
        for (auto& bee : bees) {
            Vec2 local = toDome.Apply(bee->Position());
            // At or below the rim's level a short distance would not mean that a bee had come
            // through the shell.
            if (local.y > 0) {
                closest = std::min(closest, local.Length());
            }
        }
    }
    // A bee touching the inner face has its centre at 2 - 0.1 - 0.2 = 1.7, one touching the outer
    // face at 2.3. The second check keeps the test from passing when no bee ever arrives, as the
    // distance would then stay large.
    EXPECT_GT(closest, kRadius - kThickness - kBeeRadius) << "no bee got under the dome";
    EXPECT_LT(closest, kRadius + kThickness + kBeeRadius + 0.05f) << "the bees did reach it";
    EXPECT_LT(std::abs(domeBody->Position().x), 0.5f);
    EXPECT_LT(std::abs(domeBody->Rotation()), 10);
}

TEST_F(ColliderTest, AThinStaticLineHoldsABallAndFollowsItsTransform) {
    auto ledge = Make("Ledge", {0, 0});
    auto line = ledge->AddComponent<EdgeCollider>();
    line->SetPoints({{-2, 0}, {0, 0}, {2, 0}});
    auto ball = Ball({0.5f, 1}, 0.25f);
    Seconds(1);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Position().y, 0.25f, 0.02f);
    // With no rigidbody on the object the line is static and reports no body.
    EXPECT_EQ(line->AttachedRigidbody(), nullptr);

    // Only the transform moves, yet the shape must follow, and the ball already resting on it must
    // fall again, down to -1 + 0.25 = -0.75.
    ledge->GetTransform().SetPosition({0, -1});
    Seconds(1);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Position().y, -0.75f, 0.02f);
}

TEST_F(ColliderTest, ShapesTakeTheTransformsScaleAndChildCollidersJoinTheNearestRigidbody) {
    auto round = Make("Round", {0, 0});
    auto circle = AddCircle(*round, 0.5f);
    // The scale is set after the collider was added and must still reach the shape: 0.5 * 2 gives
    // radius 1, which lies between the two points queried.
    round->GetTransform().SetLocalScale({2, 2});
    EXPECT_TRUE(physics->OverlapPoint({0.9f, 0}));
    EXPECT_FALSE(physics->OverlapPoint({1.1f, 0}));

    auto wide = Make("Wide", {5, 0});
    AddBox(*wide, {1, 1});
    // Stretched to 3 by 1 around (5, 0), the box spans x from 3.5 to 6.5 and y from -0.5 to 0.5.
    wide->GetTransform().SetLocalScale({3, 1});
    EXPECT_TRUE(physics->OverlapPoint({6.4f, 0}));
    EXPECT_FALSE(physics->OverlapPoint({5, 0.6f}));

    // A collider made before its rigidbody, and one on a child, both move with the body.
    auto cart = Make("Cart", {10, 5});
    auto hull = AddBox(*cart, {1, 1});
    auto wheel = Make("Wheel", {11, 5}, cart.get());
    auto wheelCircle = AddCircle(*wheel, 0.5f);
    auto cartBody = AddBody(*cart);
    Seconds(0.5);
    EXPECT_EQ(hull->AttachedRigidbody(), cartBody);
    EXPECT_EQ(wheelCircle->AttachedRigidbody(), cartBody);
    EXPECT_LT(wheel->GetTransform().Position().y, 4);
    EXPECT_NEAR(wheel->GetTransform().Position().x - cart->GetTransform().Position().x, 1, 1e-3f);
    // The hull is centred on the body and the wheel sits 1 to its right, so the centre of mass
    // shifts right only if the child collider counts.
    EXPECT_GT(cartBody->WorldCenterOfMass().x, cartBody->Position().x) << "the wheel's share of the mass";

    // A collider put under the body later joins it; taken out again, it stays behind on its own.
    auto flag = Make("Flag", cart->GetTransform().Position() + Vec2{0, 2});
    auto flagBox = AddBox(*flag, {0.2f, 0.2f});
    flag->SetParent(cart.get());
    Seconds(0.1);
    EXPECT_EQ(flagBox->AttachedRigidbody(), cartBody);
    flag->SetParent(nullptr);
    // Remembered before the cart drives off, so that the final query can show the flag neither
    // followed it nor fell.
    Vec2 left = flag->GetTransform().Position();
    cartBody->SetVelocity({3, 0});
    Seconds(0.5);
    EXPECT_FALSE(flagBox->AttachedRigidbody());
    EXPECT_EQ(physics->OverlapPoint(left), flagBox);
}

TEST_F(ColliderTest, InputThatCannotBeSimulatedIsLeftOutWithAWarningAndNeverAborts) {
    LogCapture log;
    Floor();
    struct Case {
        const char* name;
        std::function<void(GameObject&)> make;
    };
    // Some cases are broken from the start; others add a valid shape first and spoil it afterwards
    // through the scale, the transform or the body's setters.
    std::vector<Case> cases{
        {"flat box", [](GameObject& o) { AddBox(o, {0, 1}); }},
        {"box of NaN", [](GameObject& o) { AddBox(o, {NAN, 1}); }},
        {"tiny box", [](GameObject& o) { AddBox(o, {1e-4f, 1e-4f}); }},
        {"circle of radius 0", [](GameObject& o) { AddCircle(o, 0); }},
        {"circle of negative radius", [](GameObject& o) { AddCircle(o, -1); }},
        {"circle of infinite radius", [](GameObject& o) { AddCircle(o, INFINITY); }},
        {"circle off at NaN", [](GameObject& o) { AddCircle(o, 1)->SetOffset({NAN, 0}); }},
        {"collinear polygon",
         [](GameObject& o) { o.AddComponent<PolygonCollider>()->SetPoints({{0, 0}, {1, 0}, {2, 0}}); }},
        {"polygon of one point",
         [](GameObject& o) { o.AddComponent<PolygonCollider>()->SetPoints({{1, 1}, {1, 1}, {1, 1}, {1, 1}}); }},
        {"polygon with NaN",
         [](GameObject& o) { o.AddComponent<PolygonCollider>()->SetPoints({{0, 0}, {NAN, 1}, {1, 1}}); }},
        {"huge polygon",
         [](GameObject& o) { o.AddComponent<PolygonCollider>()->SetPoints({{0, 0}, {1e9f, 0}, {1e9f, 1e9f}}); }},
        {"line of one repeated point on a dynamic body",
         [](GameObject& o) {
             AddBody(o);
             o.AddComponent<EdgeCollider>()->SetPoints({{0, 0}, {0, 0}, {0, 0}});
             o.AddComponent<EdgeCollider>()->SetEdgeRadius(NAN);
         }},
        {"line through NaN",
         [](GameObject& o) { o.AddComponent<EdgeCollider>()->SetPoints({{0, 0}, {NAN, NAN}, {INFINITY, 1}}); }},
        {"box scaled to nothing",
         [](GameObject& o) {
             AddBox(o, {1, 1});
             o.GetTransform().SetLocalScale({0, 0});
         }},
        {"transform at NaN",
         [](GameObject& o) {
             AddBody(o);
             AddBox(o, {1, 1});
             o.GetTransform().SetPosition({NAN, 0});
         }},
        {"body fed NaN",
         [](GameObject& o) {
             auto body = AddBody(o);
             AddBox(o, {1, 1});
             body->SetMass(0);
             body->SetMass(NAN);
             body->SetVelocity({NAN, 0});
             body->SetAngularVelocity(INFINITY);
             body->AddForce({INFINITY, 0});
             body->AddImpulse({0, NAN});
             body->AddTorque(NAN);
             body->MovePosition({NAN, 0});
             body->SetPosition({0, INFINITY});
             body->SetGravityScale(NAN);
         }},
    };
    float x = -15;
    for (auto& test : cases) {
        // Taken before the object exists, so a warning counts whether it comes from the call
        // itself or from the two steps after it. One per case is enough, even where several bad
        // values are passed.
        int before = log.Count(LogLevel::Warning);
        // The increment places each object 1.5 further right, the first at -13.5, which keeps the
        // cases apart.
        auto object = Make(test.name, {x += 1.5f, 3});
        test.make(*object);
        Steps(2);
        EXPECT_GT(log.Count(LogLevel::Warning), before) << test.name;
    }
    // Queries with unusable numbers must simply report no hit.
    EXPECT_FALSE(physics->RayCast({NAN, 0}, {1, 0}, 1));
    EXPECT_FALSE(physics->CircleCast({0, 0}, NAN, {1, 0}, 1));
    EXPECT_FALSE(physics->OverlapCircle({0, INFINITY}, 1));

    // The world goes on as before.
    auto ball = Ball({0, 2});
    Seconds(1);
    // If a NaN had spread into the simulation this would fail, since NaN is not near any number.
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->Position().y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace eng::testing

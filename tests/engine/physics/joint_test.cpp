/*
 * Checks that hinge, distance and fixed joints hold their bodies while the simulation runs, and
 * what becomes of them when they are disabled, enabled again or lose the connected body. Each test
 * builds the joint first, notes the geometry it should keep, lets time pass and compares the poses
 * within a small tolerance.
 */
#include "physics_fixture.h"

namespace eng::testing {
namespace {

using JointTest = PhysicsTest;

TEST_F(JointTest, AHingeHoldsABodyToTheWorldUntilItIsDisabledAndTiesAnewWhenEnabled) {
    auto bob = Make("Bob", {1, 0});
    auto body = AddBody(*bob);
    AddCircle(*bob, 0.2f);
    auto hinge = bob->AddComponent<HingeJoint>();
    hinge->SetAnchor({-1, 0});  // the pivot at the world origin
    EXPECT_TRUE(hinge->IsConnected());
    EXPECT_EQ(hinge->ConnectedAnchor(), (Vec2{0, 0}));
    float farthest = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        // Keeps the worst deviation from the radius of 1 over all 100 steps, so a brief slip is
        // noticed too.
        farthest = std::max(farthest, std::abs(body->Position().Length() - 1));
    }
    EXPECT_LT(farthest, 0.02f) << "swings on a circle about the pivot";
    EXPECT_LT(body->Position().y, -0.5f);

    hinge->SetEnabled(false);
    EXPECT_FALSE(hinge->IsConnected());
    Seconds(0.5);
    EXPECT_GT(body->Position().Length(), 1.5f) << "let go";

    body->SetVelocity({});
    // The bob has moved and turned since, so its local anchor (-1, 0) now lies elsewhere in the
    // world. The hinge must tie there and not pull the body back to the origin.
    Vec2 pivot = Matrix2D::Trs(body->Position(), body->Rotation(), {1, 1}).Apply({-1, 0});
    hinge->SetEnabled(true);
    EXPECT_NEAR(Distance(hinge->ConnectedAnchor(), pivot), 0, 1e-4f);
    Seconds(0.5);
    EXPECT_NEAR(Distance(body->Position(), pivot), 1, 0.02f);
}

TEST_F(JointTest, DistanceAndFixedJointsHoldTwoBodiesAsLongAsBoth) {
    Floor();
    auto make = [&](Vec2 at) {
        auto object = Make("Part", at);
        auto body = AddBody(*object);
        AddBox(*object, {0.4f, 0.4f});
        return body;
    };
    auto a = make({-3, 3});
    auto b = make({-1, 3.5f});
    auto rod = a->Object().AddComponent<DistanceJoint>();
    rod->SetConnectedBody(b);
    float length = Distance(a->Position(), b->Position());
    // Connecting took the length from the bodies' current distance, sqrt(2 * 2 + 0.5 * 0.5), about
    // 2.06.
    EXPECT_NEAR(rod->Distance(), length, 1e-4f);

    auto c = make({2, 3});
    auto d = make({3, 3.2f});
    d->SetRotation(30);
    auto weld = c->Object().AddComponent<FixedJoint>();
    weld->SetConnectedBody(d);
    Vec2 offset = d->Position() - c->Position();
    float turn = d->Rotation() - c->Rotation();
    // The push and the spin come after offset and turn are noted, so those describe the
    // undisturbed weld.
    c->AddImpulse({0, 2});
    c->AddTorque(5);

    auto e = make({6, 3});
    auto f = make({6, 2});
    f->SetGravityScale(0);
    auto spring = f->Object().AddComponent<DistanceJoint>();
    spring->SetConnectedBody(e);
    spring->SetFrequency(2);
    spring->SetDampingRatio(0.3f);
    // A static body gives the spring a fixed end.
    e->SetBodyType(BodyType::Static);
    f->SetVelocity({0, -3});

    Seconds(2);
    EXPECT_NEAR(Distance(a->Position(), b->Position()), length, 0.02f);
    // The welded pair moves and turns as a whole, so the offset is compared in c's own frame,
    // before and after.
    Matrix2D intoC = Matrix2D::Trs(c->Position(), c->Rotation(), {1, 1}).Inverse();
    Matrix2D intoCBefore = Matrix2D::Trs({2, 3}, 0, {1, 1}).Inverse();
    EXPECT_NEAR(Distance(intoC.Apply(d->Position()), intoCBefore.Apply(Vec2{2, 3} + offset)), 0, 0.02f);
    EXPECT_NEAR(d->Rotation() - c->Rotation(), turn, 0.5f);
    EXPECT_TRUE(f->Position().IsFinite());
    EXPECT_LT(Distance(e->Position(), f->Position()), 1.8f) << "the spring pulls back";

    engine->GetWorld().Destroy(b->Object());
    Steps(1);
    EXPECT_FALSE(rod->IsConnected()) << "its connected body is gone";
    Seconds(0.5);
    EXPECT_TRUE(a->Position().IsFinite());
}

}  // namespace
}  // namespace eng::testing

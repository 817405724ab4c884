/*
 * Checks how a rigidbody moves and how it stays in step with its object's transform. One component
 * samples both poses at every fixed update and another drives a kinematic platform, while the
 * tests change bodies from outside and compare the result with figures worked out by hand. The
 * body holds the simulated pose; the transform agrees with it during fixed updates but is blended
 * between two steps for drawing, so the two may differ when read after a frame.
 */
#include <functional>

#include "physics_fixture.h"

namespace eng::testing {
namespace {

using RigidbodyTest = PhysicsTest;

/// Notes, at each fixed update, where the transform and the body say the object is.
class PoseProbe final : public Component {
public:
    void FixedUpdate() override {
        auto body = GetComponent<Rigidbody>();
        // Keeps the largest gap seen, so a single step out of line is enough to fail the test.
        worstGap = std::max(worstGap, Distance(GetTransform().Position(), body->Position()));
    }
    float worstGap = 0;
};

TEST_F(RigidbodyTest, ABodyFallsUnderGravityAndIsDrawnBetweenItsLastTwoSteps) {
    auto ball = Ball({0, 10});
    auto probe = ball->AddComponent<PoseProbe>();
    auto body = ball->GetComponent<Rigidbody>();
    Seconds(1);
    // Semi-implicit Euler at 50 steps per second: v = -g t, y = y0 - g dt^2 n(n+1)/2.
    EXPECT_NEAR(body->Velocity().y, -9.81f, 1e-3f);
    // With n = 50 the sum is 1275, so the fall is 9.81 * 0.0004 * 1275, about 5.003, and y ends
    // near 4.997. The exact parabola would give 4.905, far outside the tolerance.
    EXPECT_NEAR(body->Position().y, 10 - 9.81f * 0.02f * 0.02f * 50 * 51 / 2, 1e-3f);
    EXPECT_EQ(probe->worstGap, 0) << "logic sees the simulated pose";

    // Drawn: right after a step, the pose of the step before; half a step later, half way on.
    float previous = body->Position().y - body->Velocity().y * 0.02f;
    // With no time left over after the last step, the drawn pose is still the one before it.
    EXPECT_NEAR(ball->GetTransform().Position().y, previous, 1e-4f);
    // Half a step of 0.02, too little to run another one, so just the blend moves on.
    clock->Advance(0.01);
    engine->RunFrame();
    EXPECT_NEAR(ball->GetTransform().Position().y, (previous + body->Position().y) / 2, 1e-4f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    auto ball = Ball({0, 10});
    auto body = ball->GetComponent<Rigidbody>();
    Steps(10);
    Vec2 velocity = body->Velocity();
    ball->GetTransform().SetPosition({5, 20});
    Steps(1);
    EXPECT_NEAR(body->Position().x, 5, 1e-5f);
    // The step after the teleport adds gravity to the old velocity first and then moves by the new
    // one, starting from y = 20.
    EXPECT_NEAR(body->Position().y, 20 + (velocity.y - 9.81f * 0.02f) * 0.02f, 1e-4f);

    body->SetPosition({-3, 1});
    // The other direction needs no step: setting the body's pose shows in the transform at once.
    EXPECT_EQ(ball->GetTransform().Position(), (Vec2{-3, 1}));
    body->SetRotation(90);
    EXPECT_NEAR(ball->GetTransform().Rotation(), 90, 1e-4f);
}

TEST_F(RigidbodyTest, TheWantedMassSurvivesRotationLockTypeChangesAndNewShapes) {
    auto crate = Make("Crate", {0, 5});
    auto body = AddBody(*crate, BodyType::Dynamic, 50);
    auto box = AddBox(*crate, {1, 1});  // by density it would weigh 1
    body->SetGravityScale(0);
    std::shared_ptr<GameObject> part;
    // The cases run in order on the same crate and build on each other: once resized, for example,
    // the box stays 3 by 2 for the cases after it.
    struct Case {
        const char* change;
        std::function<void()> apply;
    };
    std::vector<Case> cases{
        {"as made", [] {}},
        {"rotation frozen", [&] { body->SetFreezeRotation(true); }},
        {"rotation free again", [&] { body->SetFreezeRotation(false); }},
        {"kinematic and back",
         [&] {
             body->SetBodyType(BodyType::Kinematic);
             body->SetBodyType(BodyType::Dynamic);
         }},
        {"static and back",
         [&] {
             body->SetBodyType(BodyType::Static);
             body->SetBodyType(BodyType::Dynamic);
         }},
        {"box resized", [&] { box->SetSize({3, 2}); }},
        {"collider on a child",
         [&] {
             // Kept in a variable outside the lambda, so the test holds the child for the
             // remaining cases.
             part = Make("Part", {2, 5}, crate.get());
             AddCircle(*part, 1);
         }},
        {"collider disabled and enabled",
         [&] {
             box->SetEnabled(false);
             // The step lets the body be simulated for a moment without its box before the box
             // returns.
             Steps(1);
             box->SetEnabled(true);
         }},
        {"rigidbody disabled and enabled",
         [&] {
             body->SetEnabled(false);
             Steps(1);
             body->SetEnabled(true);
         }},
        {"mass set to 100000", [&] { body->SetMass(100000); }},
    };
    for (auto& test : cases) {
        test.apply();
        Steps(1);
        body->SetVelocity({});
        // An impulse as large as the stated mass must give a velocity of 1. If the simulation had
        // fallen back to the box's density and a mass of 1, an impulse of 50 would give 50
        // instead. The velocity is cleared first, so that the 1 from the case before does not add
        // up.
        body->AddImpulse({body->Mass(), 0});
        EXPECT_NEAR(body->Velocity().x, 1, 1e-4f) << test.change;
    }
}

/// Drives a kinematic body at a constant velocity by moves.
class Carrier final : public Component {
public:
    explicit Carrier(Vec2 velocity) : _velocity(velocity) {}
    void FixedUpdate() override {
        auto body = GetComponent<Rigidbody>();
        // Starts from the body's own position each step, so at 1.5 units per second a move covers
        // 1.5 * 0.02 = 0.03.
        body->MovePosition(body->Position() + _velocity * GetEngine().GetTime().FixedDeltaTime());
    }

private:
    Vec2 _velocity;
};

TEST_F(RigidbodyTest, AKinematicPlatformMovedByMovesCarriesWhatRestsOnIt) {
    auto platform = Make("Platform", {0, 0});
    auto platformBody = AddBody(*platform, BodyType::Kinematic);
    AddBox(*platform, {4, 0.5f});
    auto crate = Make("Crate", {0, 0.5f});
    auto crateBody = AddBody(*crate);
    AddBox(*crate, {0.5f, 0.5f});
    Seconds(0.5);
    Vec2 rest = crateBody->Position();
    // The platform's top is at 0.25 and the crate is half of 0.5 tall above its foot, so its
    // centre rests at 0.5.
    EXPECT_NEAR(rest.y, 0.5f, 0.02f);

    auto carrier = platform->AddComponent<Carrier>(Vec2{1.5f, 0});
    Seconds(1);  // friction takes a moment to bring the crate up to speed
    // Measured after the crate has caught up, since it slips back a little while friction speeds
    // it up.
    float offset = crateBody->Position().x - platformBody->Position().x;
    Seconds(1);
    EXPECT_NEAR(platformBody->Velocity().x, 0, 1e-6f) << "a move leaves the velocity as it was";
    EXPECT_NEAR(crateBody->Position().x - platformBody->Position().x, offset, 0.01f) << "carried along";
    EXPECT_NEAR(crateBody->Velocity().x, 1.5f, 0.01f);
    EXPECT_NEAR(crateBody->Position().y, rest.y, 0.02f);

    // The old carrier has to go first, or two of them would give the platform a move in the same
    // step.
    engine->GetWorld().Destroy(*carrier);
    platform->AddComponent<Carrier>(Vec2{0, 1});
    Seconds(1);
    EXPECT_NEAR(crateBody->Position().y - rest.y, 1, 0.03f) << "and lifts it";
}

TEST_F(RigidbodyTest, ABodyThatIsNotSimulatedTakesNoPartAndPicksUpItsTransformWhenBack) {
    Floor();
    auto ball = Ball({0, 2});
    auto body = ball->GetComponent<Rigidbody>();
    body->SetSimulated(false);
    Seconds(1);
    EXPECT_EQ(body->Position(), (Vec2{0, 2}));
    // Out of the simulation, the ball is not found by queries either.
    EXPECT_FALSE(physics->OverlapPoint({0, 2}));

    ball->GetTransform().SetPosition({1, 0.25f});  // resting on the floor
    body->SetSimulated(true);
    // The new place is known as soon as the body is back, before any step has run.
    EXPECT_TRUE(physics->OverlapPoint({1, 0.25f}));
    Seconds(0.5);
    EXPECT_NEAR(body->Position().x, 1, 1e-3f);
    EXPECT_NEAR(body->Position().y, 0.25f, 0.02f);
}

}  // namespace
}  // namespace eng::testing

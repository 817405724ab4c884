/*
 * Steps movers, thrown bodies and a meteor's trail through the life of a level. The tests call
 * OnGameInitialize, OnGameStart and OnGameRestart on the components themselves, in that order, and
 * let time pass in between with Steps or Seconds. What matters is which state each call records,
 * which it restores and what moves before the start. A step is 0.02 s, and a mover left at its
 * default speed covers one unit per second, which gives most of the expected positions.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/bezier_path.h"
#include "engine/render/render_components.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tweens.h"
#include "level/objects/meteor_trail.h"
#include "level/objects/moving_object.h"
#include "level/objects/object_components.h"
#include "level/objects/on_game_start_gravity_enabler.h"
#include "support/scene_fixture.h"

namespace lv {
namespace {

using eng::Vec2;

using test::Near;

/// Movers, released bodies and meteors with physics and tweens.
class MovingObjectsTest : public test::SceneFixture {
protected:
    void SetUp() override {
        // Scene text names components by type, so the types a test uses must be registered before
        // its Load.
        Start([](eng::ComponentRegistry& registry) {
            eng::RegisterPhysicsComponents(registry);
            eng::RegisterRenderComponents(registry);
            RegisterObjectComponents(registry);
        });
    }
    /// A mover at `from` along a straight path by `along`.
    static std::string Mover(Vec2 from, Vec2 along, const std::string& target, bool alwaysMoving = false) {
        // The path's points are relative to the mover, so `along` is an offset and not a world
        // position. The result is one JSON object without a trailing comma; callers append further
        // objects with a leading one.
        return fmt::format(R"({{"name": "Mover", "position": [{}, {}], "components": [)"
                           R"({{"type": "BezierPath", "points": [{{"position": [0, 0]}}, {{"position": [{}, {}]}}]}},)"
                           R"({{"type": "MovingObject", "target": "{}", "movingForth": true, "alwaysMoving": {}}}]}})",
                           from.x, from.y, along.x, along.y, target, alwaysMoving);
    }
};

TEST_F(MovingObjectsTest, AMoverGoesToTheEndAndBackCarryingWhatRestsOnIt) {
    // The platform's top is at 0.1 and the crate's underside at 0.35 - 0.25 = 0.1, so the crate
    // rests on it from the first step with no drop. Its friction is what carries it along.
    Load(Mover({0, 0}, {3, 0}, "Platform") + R"(,
        {"name": "Platform", "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [2, 0.2]}]},
        {"name": "Crate", "position": [0, 0.35],
         "components": [{"type": "Rigidbody"}, {"type": "BoxCollider", "size": [0.5, 0.5], "friction": 1}]})");
    auto mover = Get<MovingObject>("Mover");
    auto platform = Get<eng::Rigidbody>("Platform");
    auto crate = Get<eng::Rigidbody>("Crate");
    mover->OnGameInitialize();
    // Initialising already takes the platform away from gravity, so it does not fall while it
    // waits for the start.
    EXPECT_TRUE(platform->IsKinematic());
    Seconds(1);
    EXPECT_TRUE(Near(platform->Position(), {0, 0}));
    mover->OnGameStart();
    Seconds(3.02);  // 3 s, and a step for the rounding of 150 steps' sum
    EXPECT_TRUE(Near(platform->Position(), {3, 0}, 0.03f));
    // The direction flips on reaching the end, with no call from outside.
    EXPECT_FALSE(mover->MovingForth());
    // Half a unit short of the platform's 3, to leave room for some slip.
    EXPECT_GT(crate->Position().x, 2.5f) << "the crate rode along";
    EXPECT_GT(crate->Position().y, 0.2f) << "on top";
    Seconds(3.02);
    EXPECT_TRUE(Near(platform->Position(), {0, 0}, 0.03f));
    EXPECT_TRUE(mover->MovingForth());
}

TEST_F(MovingObjectsTest, ATargetBesideThePathJumpsOntoItAndARestartPutsItBack) {
    Load(Mover({0, 0}, {4, 0}, "Target") + R"(, {"name": "Target", "position": [1, 2], "rotation": 30})");
    auto mover = Get<MovingObject>("Mover");
    auto& target = Find("Target").GetTransform();
    mover->OnGameInitialize();
    mover->OnGameStart();
    // The nearest point of the path to (1, 2) is (1, 0), one unit along. The jump happens inside
    // OnGameStart, before any step.
    EXPECT_TRUE(Near(target.Position(), {1, 0}));
    EXPECT_NEAR(mover->CurrentDistance(), 1, 0.01f);
    Seconds(1);
    EXPECT_TRUE(Near(target.Position(), {2, 0}));
    mover->OnGameRestart();
    // The restart brings back the pose from before the jump, not the point on the path.
    EXPECT_TRUE(Near(target.Position(), {1, 2}));
    EXPECT_NEAR(target.Rotation(), 30, 0.01f);
    Seconds(1);
    EXPECT_TRUE(Near(target.Position(), {1, 2})) << "still until the next start";
    mover->OnGameStart();
    // The target had reached distance 2. It is 1 again because the start measures from where the
    // target now stands.
    EXPECT_NEAR(mover->CurrentDistance(), 1, 0.01f) << "measured afresh";
}

TEST_F(MovingObjectsTest, AnAlwaysMovingMoverRunsBeforePlayAndARestartHoldsItOnlyUntilTheNextStep) {
    // The target stands at (5, 5), nearest to the path's far end at (4, 0). A mover that is always
    // moving ignores this and begins at distance 0.
    Load(Mover({0, 0}, {4, 0}, "Holder/Target", true) +
         R"(, {"name": "Holder", "position": [5, 5], "children": [{"name": "Target"}]})");
    auto mover = Get<MovingObject>("Mover");
    auto& target = Find("Holder/Target");
    mover->OnGameInitialize();
    EXPECT_EQ(target.Parent(), nullptr) << "detached from its holder";
    Steps(1);
    // One step of 0.02 s at one unit per second.
    EXPECT_TRUE(Near(target.GetTransform().Position(), {0.02f, 0}, 1e-3f)) << "from the path's start";
    Seconds(1);
    mover->OnGameStart();
    Vec2 atStart = target.GetTransform().Position();
    EXPECT_TRUE(Near(atStart, {1.02f, 0}, 1e-3f));
    Seconds(1);
    float before = mover->CurrentDistance();
    mover->OnGameRestart();
    // The pose restored is the one at OnGameStart, about (1.02, 0), not the one the target had
    // when it was initialised.
    EXPECT_TRUE(Near(target.GetTransform().Position(), atStart)) << "back where the game started";
    Steps(1);
    // The restart moves the target but leaves the distance alone, so the next step continues from
    // about 2.02 and not from 1.02.
    EXPECT_NEAR(mover->CurrentDistance(), before + 0.02f, 1e-4) << "it carries on from where it was";
}

TEST_F(MovingObjectsTest, AMoverWithoutATargetDoesNothing) {
    // Every call of the cycle has to be harmless when no target is set, and the frames in between
    // must log no error.
    Load(R"({"name": "Lonely", "components": [{"type": "BezierPath", "points": [{"position": [0, 0]},
        {"position": [1, 0]}]}, {"type": "MovingObject"}]})");
    auto mover = Get<MovingObject>("Lonely");
    mover->OnGameInitialize();
    mover->OnGameStart();
    Seconds(1);
    mover->OnGameRestart();
    EXPECT_EQ(mover->CurrentDistance(), 0);
    EXPECT_EQ(engine->ErrorCount(), 0);
}

TEST_F(MovingObjectsTest, AMoverWithoutAPathLeavesItsTargetWhereItStandsAcrossARestart) {
    // The target is away from the origin and turned, so a restart that wrote a default pose would
    // show.
    Load(R"({"name": "Pathless", "components": [{"type": "MovingObject", "target": "Target"}]},
        {"name": "Target", "position": [2, 3], "rotation": 45})");
    auto mover = Get<MovingObject>("Pathless");
    auto& target = Find("Target").GetTransform();
    mover->OnGameInitialize();
    mover->OnGameStart();
    Seconds(1);
    mover->OnGameRestart();
    EXPECT_TRUE(Near(target.Position(), {2, 3}));
    EXPECT_NEAR(target.Rotation(), 45, 0.01f);
}

TEST_F(MovingObjectsTest, AGravityEnablerThrowsAlongItsTurnedDirectionAndFreezesAgainOnRestart) {
    // The rotation of 90 turns the direction (1, 0) into (0, 1), and the scale of 2 doubles the
    // force of 5. With a mass of 1 the impulse of 10 gives a speed of 10. A gravity scale of 0
    // keeps that speed constant.
    Load(R"({"name": "Rock", "position": [2, 3], "rotation": 90, "scale": [2, 2], "components": [
        {"type": "Rigidbody", "mass": 1}, {"type": "CircleCollider", "radius": 0.25},
        {"type": "OnGameStartGravityEnabler", "force": 5, "forceDirection": [1, 0], "gravityScale": 0}]})");
    auto body = Get<eng::Rigidbody>("Rock");
    auto enabler = Get<OnGameStartGravityEnabler>("Rock");
    enabler->OnGameInitialize();
    Seconds(1);
    EXPECT_TRUE(Near(body->Position(), {2, 3})) << "frozen before play";
    enabler->OnGameStart();
    EXPECT_TRUE(body->IsDynamic());
    // Read before any step, so the impulse must take effect within OnGameStart.
    EXPECT_TRUE(Near(body->Velocity(), {0, 10}, 0.01f)) << "an impulse of 5, times the scale of 2, straight up";
    Seconds(0.5);
    // Half a second at speed 10 would take the rock from 3 to 8; the bound leaves a margin.
    EXPECT_GT(body->Position().y, 7);
    enabler->OnGameRestart();
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->GravityScale(), 0);
    // A velocity left over from the flight would carry the rock away during this time.
    Seconds(0.5);
    EXPECT_TRUE(Near(body->Position(), {2, 3}));
    EXPECT_NEAR(body->Rotation(), 90, 0.01f);
}

TEST_F(MovingObjectsTest, AMeteorExplodesItsTrailOnceAndARestartPutsItBackAtScaleZero) {
    // The ground's top is at -0.5 and the block reaches up to 0.3 on the meteor's right, the side
    // it is thrown to. With two bodies to strike, a count of one explosion means that later
    // contacts are ignored.
    Load(R"({"name": "Ground", "position": [0, -1], "components": [{"type": "BoxCollider", "size": [20, 1]}]},
        {"name": "Block", "position": [1.5, -0.2], "components": [{"type": "BoxCollider", "size": [1, 1]}]},
        {"name": "Meteor", "position": [0, 2], "components": [
            {"type": "Rigidbody"}, {"type": "CircleCollider", "radius": 0.3},
            {"type": "MeteorTrail", "target": "Trail"},
            {"type": "OnGameStartGravityEnabler", "force": 2, "forceDirection": [1, 0]}],
         "children": [{"name": "Trail", "position": [-0.5, 0.5]}]})");
    auto meteorTrail = Get<MeteorTrail>("Meteor");
    auto enabler = Get<OnGameStartGravityEnabler>("Meteor");
    auto& meteor = Find("Meteor");
    auto& trail = Find("Meteor/Trail");
    meteorTrail->OnGameInitialize();
    enabler->OnGameInitialize();
    meteorTrail->OnGameStart();
    enabler->OnGameStart();
    int explosions = 0;
    float largest = 0;
    // 150 steps are 3 s. They run one at a time because the peak of the scale and the moment of
    // the explosion cannot be seen from the final state.
    for (int i = 0; i < 150; ++i) {
        bool was = meteorTrail->Exploded();
        Steps(1);
        // Counts changes from false to true, not the steps spent in the exploded state.
        explosions += !was && meteorTrail->Exploded() ? 1 : 0;
        largest = std::max(largest, trail.GetTransform().LocalScale().x);
        if (meteorTrail->Exploded()) {
            EXPECT_EQ(trail.Parent(), nullptr) << "left behind where it was";
        }
    }
    EXPECT_EQ(explosions, 1);
    // The scale is sampled once a step, so the highest value seen may miss the true peak a little.
    EXPECT_NEAR(largest, 1.2f, 0.05f);
    EXPECT_FALSE(trail.ActiveSelf()) << "hidden once it has shrunk";

    enabler->OnGameRestart();
    meteorTrail->OnGameRestart();
    EXPECT_FALSE(meteorTrail->Exploded());
    EXPECT_EQ(trail.Parent(), &meteor);
    EXPECT_TRUE(trail.ActiveSelf());
    EXPECT_TRUE(Near(trail.GetTransform().LocalPosition(), {-0.5f, 0.5f}));
    EXPECT_TRUE(Near(trail.GetTransform().LocalScale(), {0, 0}));
    // A tween still running from the explosion would change the scale during this second.
    Seconds(1);
    EXPECT_TRUE(Near(trail.GetTransform().LocalScale(), {0, 0})) << "until the next explosion";
}

}  // namespace
}  // namespace lv

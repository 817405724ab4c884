/*
 * Checks how wind zones and black holes move physics bodies: small JSON scenes are loaded, the
 * game events are called on the zone by hand, and velocities and gravity scales are read after a
 * fixed number of steps. The expected values rest on a step of 0.02 s, so 25 steps make half a
 * second. Wind adds speed by force, mass and time, whereas a hole adds a fixed push per step. For
 * both, finishing a game changes nothing and only a restart stops the effect.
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
#include "engine/runtime/engine.h"
#include "level/forces/air_zone.h"
#include "level/forces/blackhole.h"
#include "level/forces/force_components.h"
#include "support/scene_fixture.h"

namespace lv {
namespace {

using eng::Vec2;

using test::Near;

/// Wind zones and black holes among bodies; a scene is loaded and stepped once, so that the triggers find what they
/// overlap.
class ForceZonesTest : public test::SceneFixture {
protected:
    void SetUp() override {
        Start([](eng::ComponentRegistry& registry) {
            eng::RegisterPhysicsComponents(registry);
            RegisterForceComponents(registry);
        });
    }
    // Hides the base Load on purpose. The extra step also moves the bodies, so one with gravity
    // comes out of here already falling slightly; a test that compares exact speeds has to zero
    // the velocity first.
    void Load(const std::string& objects) {
        SceneFixture::Load(objects);
        Steps(1);
    }

    /// A dynamic box without gravity, so that only the zones move it.
    static std::string Crate(const std::string& name, Vec2 at, const std::string& tag = "Untagged",
                             float gravityScale = 0, float mass = 1) {
        // Doubled braces come out of fmt::format as single ones. The text is one object without a
        // trailing comma, so callers join several with "," themselves.
        return fmt::format(R"({{"name": "{}", "tag": "{}", "position": [{}, {}], "components": [)"
                           R"({{"type": "Rigidbody", "mass": {}, "gravityScale": {}}},)"
                           R"({{"type": "BoxCollider", "size": [0.4, 0.4]}}]}})",
                           name, tag, at.x, at.y, mass, gravityScale);
    }
    /// A wind zone 4 units square about `at`, turned and scaled.
    static std::string Wind(Vec2 force, float rotation = 0, Vec2 scale = {1, 1}, Vec2 at = {}) {
        // The force is the first parameter but fills the last two placeholders, so the argument
        // order must follow the text and not the signature.
        return fmt::format(R"({{"name": "Wind", "position": [{}, {}], "rotation": {}, "scale": [{}, {}], )"
                           R"("components": [)"
                           R"({{"type": "BoxCollider", "size": [4, 4], "isTrigger": true}},)"
                           R"({{"type": "AirZone", "force": [{}, {}]}}]}})",
                           at.x, at.y, rotation, scale.x, scale.y, force.x, force.y);
    }
    /// A black hole at (10, 0) reaching 3 units around, pulling players.
    static std::string Hole(float force = 0.1f, float startSpeed = 2) {
        return fmt::format(R"({{"name": "Hole", "position": [10, 0], "components": [)"
                           R"({{"type": "CircleCollider", "radius": 3, "isTrigger": true}},)"
                           R"({{"type": "Blackhole", "force": {}, "startSpeed": {}, "affectedTags": ["Player"]}}]}})",
                           force, startSpeed);
    }
};

TEST_F(ForceZonesTest, WindPushesWhatIsInsideWithASteadyForceFromStartUntilTheRestart) {
    // The three crates stand apart so that they don't push one another. Light gains 3 units/s in
    // half a second and so drifts only 0.75 units, which keeps it within the zone's edge at x = 2
    // for the whole test.
    Load(Wind({6, 0}) + "," + Crate("Light", {-1, 1}) + "," + Crate("Heavy", {-1, -1}, "Untagged", 0, 3) + "," +
         Crate("Outside", {-5, 0}));
    auto wind = Get<AirZone>("Wind");
    auto light = Get<eng::Rigidbody>("Light");
    wind->OnGameInitialize();
    Steps(10);
    EXPECT_TRUE(Near(light->Velocity(), {0, 0})) << "no wind before play";

    wind->OnGameStart();
    Steps(25);  // half a second of a steady 6 N on 1 kg and on 3 kg: a force per second, not per step
    EXPECT_TRUE(Near(light->Velocity(), {3, 0}));
    EXPECT_TRUE(Near(Get<eng::Rigidbody>("Heavy")->Velocity(), {1, 0}));
    EXPECT_TRUE(Near(Get<eng::Rigidbody>("Outside")->Velocity(), {0, 0}));

    // Five more steps are 0.1 s, and 6 N on 1 kg adds 0.6 to the speed of 3, giving 3.6.
    wind->OnGameFinish(false);
    Steps(5);
    EXPECT_TRUE(Near(light->Velocity(), {3.6f, 0})) << "it blows on after the end";

    // The restart ends the force but doesn't brake the body: the speed stays at 3.6 instead of
    // rising to 4.2.
    wind->OnGameRestart();
    Steps(5);
    EXPECT_FALSE(wind->IsStarted());
    EXPECT_TRUE(Near(light->Velocity(), {3.6f, 0}));
}

TEST_F(ForceZonesTest, WindTurnsWithItsZoneAndKeepsItsStrengthWhenScaled) {
    struct Case {
        Vec2 force;
        float rotation;
        Vec2 scale;
        Vec2 velocity;  // after half a second on 1 kg
    };
    float x = 0;  // each case in a place of its own
    // Rotation turns the force: (4, 0) at 90 degrees pushes along y, 4 * 0.5 s = 2. Scale bends
    // its direction but not its strength: (3, 4) scaled by (2, 1) points along (6, 4), yet keeps
    // its length of 5 and so gives 2.5. The last case has a force close to zero, which must not be
    // stretched into a noticeable push.
    for (const Case& c :
         {Case{{4, 0}, 90, {1, 1}, {0, 2}}, Case{{0, -4}, 0, {3, 0.5f}, {0, -2}},
          Case{{3, 4}, 0, {2, 1}, Vec2{6, 4}.Normalized() * 2.5f}, Case{{0.000001f, 0}, 0, {1, 1}, {0, 0}}}) {
        SCOPED_TRACE(fmt::format("force ({}, {}) turned {} scaled ({}, {})", c.force.x, c.force.y, c.rotation,
                                 c.scale.x, c.scale.y));
        // With centres 100 units apart, no zone reaches the crate of another case, even at the
        // widest scale of 3.
        x += 100;
        Load(Wind(c.force, c.rotation, c.scale, {x, 0}) + "," + Crate("Crate", {x + 0.5f, 0.5f}));
        auto wind = Get<AirZone>("Wind");
        wind->OnGameInitialize();
        wind->OnGameStart();
        Steps(25);
        EXPECT_TRUE(Near(Get<eng::Rigidbody>("Crate")->Velocity(), c.velocity));
    }
}

TEST_F(ForceZonesTest, WindLetsGoOfABodyThatLeavesOrWhoseShapeIsEmptied) {
    // The crate spans x from 1.9 to 2.3, so it overlaps the zone's edge at 2 by just 0.1. At 10
    // units/s² it needs about 0.14 s, or some seven steps, to get clear, well within the 15 that
    // are run.
    Load(Wind({10, 0}) + "," + Crate("Crate", {2.1f, 0}) + R"(,
        {"name": "Line", "components": [{"type": "Rigidbody", "gravityScale": 0},
                                        {"type": "EdgeCollider", "points": [[-1, 1], [1, 1]], "edgeRadius": 0.1}]})");
    auto wind = Get<AirZone>("Wind");
    auto crate = Get<eng::Rigidbody>("Crate");
    auto line = Get<eng::Rigidbody>("Line");
    // Both bodies are held before OnGameStart, since the zone collects what overlaps it whether or
    // not the wind is blowing.
    EXPECT_EQ(wind->Bodies().Size(), 2u);
    wind->OnGameStart();
    Steps(15);  // the crate, its middle beyond the edge, is blown out
    EXPECT_FALSE(wind->Bodies().Contains(*crate));
    Vec2 blown = crate->Velocity();
    Steps(5);
    EXPECT_TRUE(Near(crate->Velocity(), blown));

    // A cleared line reports no exit; wherever it is drawn next, the wind no longer holds it.
    Get<eng::EdgeCollider>("Line")->SetPoints({});
    Steps(2);
    line->SetPosition({0, 20});
    // The wind had been pushing the line until now, so its speed is zeroed; whatever it has after
    // the next ten steps could only come from a zone still holding it.
    line->SetVelocity({});
    Get<eng::EdgeCollider>("Line")->SetPoints({{-1, 0}, {1, 0}});
    Steps(10);
    EXPECT_TRUE(Near(line->Velocity(), {0, 0}));
    EXPECT_EQ(wind->Bodies().Size(), 0u);
}

TEST_F(ForceZonesTest, ABlackHoleLaunchesAndPullsItsTagsWeightlessOnePushPerStep) {
    Load(Hole(0.1f, 2) + "," + Crate("Cat", {8, 0}, "Player", 1) + "," + Crate("Rock", {10, 2}, "Untagged", 1));
    auto hole = Get<Blackhole>("Hole");
    auto cat = Get<eng::Rigidbody>("Cat");
    auto rock = Get<eng::Rigidbody>("Rock");
    hole->OnGameInitialize();
    EXPECT_EQ(hole->Affected().Size(), 1u) << "only the tagged body";
    // Load has already let the cat fall for one step. Clearing that speed leaves the launch as the
    // only part of the velocity checked next.
    cat->SetVelocity({});
    hole->OnGameStart();
    EXPECT_TRUE(Near(cat->Velocity(), {2, 0})) << "launched toward the centre";
    Steps(10);  // ten pushes of 0.1 on 1 kg: a pull per step, not per second
    EXPECT_TRUE(Near(cat->Velocity(), {3, 0}));
    EXPECT_EQ(cat->GravityScale(), 0);
    EXPECT_EQ(rock->GravityScale(), 1);
    EXPECT_LT(rock->Velocity().y, -1) << "an untagged body falls as before";

    // Two more pushes of 0.1 take the speed from 3 to 3.2.
    hole->OnGameFinish(true);
    Steps(2);
    EXPECT_TRUE(Near(cat->Velocity(), {3.2f, 0})) << "it pulls on after the end";
}

TEST_F(ForceZonesTest, ABlackHoleLaunchesWhatComesInDuringPlay) {
    // The cat's right side is at 6.9 and the hole begins at 7, so it starts outside by 0.1. At 10
    // units/s it covers 0.2 in one step and gets in.
    Load(Hole(0.1f, 2) + "," + Crate("Cat", {6.7f, 0}, "Player", 0));
    auto hole = Get<Blackhole>("Hole");
    auto cat = Get<eng::Rigidbody>("Cat");
    hole->OnGameStart();
    cat->SetVelocity({10, 0});
    Steps(1);  // in, and launched as it is seen
    EXPECT_TRUE(hole->Affected().Contains(*cat));
    // The launch replaces the incoming speed instead of adding to it: 2, not 12.
    EXPECT_TRUE(Near(cat->Velocity(), {2, 0}));
    EXPECT_EQ(cat->GravityScale(), 0);
}

TEST_F(ForceZonesTest, WhateverLeavesABlackHoleFallsWithGravityScaleOne) {
    // Both crates overlap the hole's right rim near x = 13. At 40 units/s they move 0.8 units a
    // step, so the first step already takes them out.
    Load(Hole(0.1f) + "," + Crate("Cat", {12.8f, 0}, "Player", 0.4f) + "," +
         Crate("Meteor", {12.8f, 1}, "Untagged", 0.6f));
    auto hole = Get<Blackhole>("Hole");
    auto cat = Get<eng::Rigidbody>("Cat");
    auto meteor = Get<eng::Rigidbody>("Meteor");
    EXPECT_EQ(cat->GravityScale(), 0.4f) << "nothing changes before play";
    for (const auto& body : {cat, meteor}) {
        body->SetVelocity({40, 0});
    }
    // Play isn't started in this test, so the gravity scale is set on leaving even without a game.
    // It becomes 1 whatever it was before, not the authored 0.4 or 0.6.
    Steps(2);
    EXPECT_FALSE(hole->Affected().Contains(*cat));
    EXPECT_EQ(cat->GravityScale(), 1);
    EXPECT_EQ(meteor->GravityScale(), 1) << "never pulled, and it falls all the same";
}

TEST_F(ForceZonesTest, ACatHiddenInsideABlackHoleFallsAgainWhenItIsShownOnceMore) {
    Load(Hole(0.1f, 2) + "," + Crate("Cat", {8, 0}, "Player", 1));
    auto hole = Get<Blackhole>("Hole");
    auto cat = Get<eng::Rigidbody>("Cat");
    hole->OnGameStart();
    Steps(2);
    ASSERT_EQ(cat->GravityScale(), 0);
    cat->Object().SetActive(false);  // swallowed: the cat is hidden, and no exit is reported
    Steps(2);
    // The hole has to drop a hidden body by itself. If it kept the cat, the next play would launch
    // and pull it from wherever it sleeps.
    EXPECT_FALSE(hole->Affected().Contains(*cat));
    hole->OnGameRestart();
    cat->Object().SetActive(true);
    // The origin is 10 units from the hole's centre and its reach is 3, so the cat is shown again
    // well outside.
    cat->SetPosition({0, 0});
    cat->SetVelocity({});
    Steps(5);
    EXPECT_EQ(cat->GravityScale(), 1);
    EXPECT_LT(cat->Velocity().y, -0.5f) << "back where it sleeps, it falls as before";
}

TEST_F(ForceZonesTest, ARestartStopsTheHoleAndKeepsWhatIsInsideForTheNextPlay) {
    Load(Hole(0.1f, 2) + "," + Crate("Cat", {8, 0}, "Player", 1));
    auto hole = Get<Blackhole>("Hole");
    auto cat = Get<eng::Rigidbody>("Cat");
    hole->OnGameInitialize();
    hole->OnGameStart();
    Steps(5);
    hole->OnGameRestart();
    EXPECT_FALSE(hole->IsActivated());
    // Put back within the radius of 3, the cat doesn't leave the hole, so nothing gives its
    // gravity back. With the pull off as well, it stays at rest.
    cat->SetPosition({8, 0});
    cat->SetVelocity({});
    Steps(5);
    EXPECT_TRUE(Near(cat->Velocity(), {0, 0})) << "no pull; the cat keeps gravity scale 0 until it leaves";
    EXPECT_TRUE(hole->Affected().Contains(*cat));
    // The second start launches a body that was held all along, without a new entry being needed.
    hole->OnGameStart();
    EXPECT_TRUE(Near(cat->Velocity(), {2, 0}));
}

}  // namespace
}  // namespace lv

/*
 * Checks ray casts, circle casts and overlap queries against blocks at known places, then the
 * layer table that decides which objects collide. Most blocks are unit squares without a
 * rigidbody, so the expected points and distances follow from a centre plus or minus 0.5. Queries
 * are asked right after the scene is built or changed, without a step in between; just the layer
 * test lets time pass, because it watches bodies fall.
 */
#include "physics_fixture.h"

namespace eng::testing {
namespace {

class QueriesTest : public PhysicsTest {
protected:
    // A unit box, so its faces lie half a unit from the given centre.
    std::shared_ptr<GameObject> Block(const std::string& name, Vec2 at, int layer = 0, bool trigger = false) {
        auto block = Make(name, at);
        block->SetLayer(layer);
        AddBox(*block, {1, 1})->SetTrigger(trigger);
        return block;
    }
};

TEST_F(QueriesTest, ARayHitsTheNearestColliderOnTheMaskedLayersAndPassesTriggers) {
    Block("Sensor", {2, 0}, 0, true);
    Block("Ghost", {4, 0}, 3);
    auto wall = Block("Wall", {6, 0});
    // Gives the wall a rigidbody, so that a hit can be seen to report one; Ghost has none.
    auto body = AddBody(*wall, BodyType::Static);

    auto hit = physics->RayCast({0, 0}, {2, 0}, 10);  // the direction need not be a unit vector
    ASSERT_TRUE(hit);
    // The sensor's face at x = 1.5 is nearer, but triggers are passed over by default. Ghost's
    // face is at 4 - 0.5 = 3.5, and the fraction is 3.5 / 10 = 0.35, which shows that the
    // direction's length of 2 does not scale the reach.
    EXPECT_EQ(hit->collider->Object().Name(), "Ghost");
    EXPECT_NEAR(hit->point.x, 3.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-4f);
    EXPECT_NEAR(hit->distance, 3.5f, 1e-4f);
    EXPECT_NEAR(hit->fraction, 0.35f, 1e-5f);
    EXPECT_FALSE(hit->rigidbody);

    // Clears bit 3, Ghost's layer, so the ray goes on to the wall.
    hit = physics->RayCast({0, 0}, {1, 0}, 10, kAllLayers & ~(1u << 3));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->Object().Name(), "Wall");
    EXPECT_EQ(hit->rigidbody, body);
    EXPECT_EQ(physics->RayCast({0, 0}, {1, 0}, 10, kAllLayers, true)->collider->Object().Name(), "Sensor");
    EXPECT_FALSE(physics->RayCast({0, 0}, {1, 0}, 1.4f)) << "too short";
    EXPECT_FALSE(physics->RayCast({0, 0}, {0, 0}, 10)) << "no direction";
    // A collider that contains the starting point is not hit by the ray.
    EXPECT_EQ(physics->RayCast({4, 0}, {1, 0}, 10)->collider->Object().Name(), "Wall") << "starts inside Ghost";
}

TEST_F(QueriesTest, ACircleCastStopsWhereTheCircleTouchesAndOverlapsCountFromTheStart) {
    auto table = Block("Table", {0, 0});
    auto hit = physics->CircleCast({0.2f, 3}, 0.25f, {0, -1}, 5);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 0.2f, 0.01f);
    EXPECT_NEAR(hit->point.y, 0.5f, 0.02f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-3f);
    // The distance is what the centre travels: from y = 3 down to 0.5 + 0.25 = 0.75, so 2.25.
    EXPECT_NEAR(hit->distance, 3 - 0.5f - 0.25f, 0.02f);

    hit = physics->CircleCast({1.5f, 1.5f}, 0.25f, {-1, -1}, 5);  // onto the corner
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, 0.5f, 0.02f);
    EXPECT_NEAR(hit->point.y, 0.5f, 0.02f);
    // Coming in along the diagonal onto the corner at (0.5, 0.5), the normal leans equally to both
    // axes.
    EXPECT_NEAR(hit->normal.x, hit->normal.y, 1e-2f);

    // The circle's lowest point is 0.6 - 0.25 = 0.35, below the top face at 0.5, so it overlaps
    // from the start. With nothing travelled, the normal is the reversed direction of the cast.
    hit = physics->CircleCast({0, 0.6f}, 0.25f, {1, 0}, 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->fraction, 0) << "already touching";
    EXPECT_EQ(hit->normal, (Vec2{-1, 0}));

    EXPECT_FALSE(physics->CircleCast({-2, 3}, 0.25f, {0, -1}, 5)) << "passes beside";
    Block("Far", {0, -3});
    // Both blocks lie in the path, and the nearer one is reported.
    EXPECT_EQ(physics->CircleCast({0, 3}, 0.25f, {0, -1}, 10)->collider, table->GetComponent<Collider>());
}

TEST_F(QueriesTest, QueriesMeasureFromTheOutlineLikeARayDoes) {
    Block("Wall", {0, 0});  // its top face lies at y = 0.5
    auto ray = physics->RayCast({0, 2}, {0, -1}, 5);
    ASSERT_TRUE(ray);
    EXPECT_NEAR(ray->point.y, 0.5f, 1e-4f);
    // A circle just clear of the face the ray found neither overlaps it nor is stopped at once when moving away.
    EXPECT_FALSE(physics->OverlapCircle({0, 0.5f + 0.105f}, 0.1f));
    // The gap between face and centre is 0.005 less than the radius here and 0.005 more in the
    // check before, so the outline may be off by no more than that.
    EXPECT_TRUE(physics->OverlapCircle({0, 0.5f + 0.095f}, 0.1f));
    EXPECT_FALSE(physics->CircleCast({0, 0.5f + 0.105f}, 0.1f, {1, 1}, 0.5f));
    auto cast = physics->CircleCast({0, 2}, 0.1f, {0, -1}, 5);
    ASSERT_TRUE(cast);
    EXPECT_NEAR(cast->point.y, 0.5f, 0.01f);
    EXPECT_NEAR(cast->distance, 1.4f, 0.02f);  // a cast comes to rest within a centimetre of contact
}

TEST_F(QueriesTest, OverlapsFollowTheMaskAndComeInTheOrderCollidersWereEnabled) {
    auto second = Block("Second", {0.5f, 0});
    auto first = Block("First", {-0.5f, 0});
    second->GetComponent<Collider>()->SetEnabled(false);
    second->GetComponent<Collider>()->SetEnabled(true);  // now enabled after First
    Block("Sensor", {0, 0}, 5, true);
    Block("Elsewhere", {9, 9});

    // First covers x from -1 to 0 and Second from 0 to 1, so the circle overlaps both. The sensor
    // is a trigger and is left out unless asked for.
    auto all = physics->OverlapCircleAll({0, 0}, 0.5f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Object().Name(), "First");
    EXPECT_EQ(all[1]->Object().Name(), "Second");
    // The single form returns the first entry of that order, not the closest collider.
    EXPECT_EQ(physics->OverlapCircle({0, 0}, 0.5f)->Object().Name(), "First");
    EXPECT_EQ(physics->OverlapCircleAll({0, 0}, 0.5f, kAllLayers, true).size(), 3u);
    EXPECT_EQ(physics->OverlapCircle({0, 0}, 0.5f, 1u << 5, true)->Object().Name(), "Sensor");
    // The mask alone does not bring in a trigger: the layer fits, but the flag is missing.
    EXPECT_FALSE(physics->OverlapCircle({0, 0}, 0.5f, 1u << 5));
    EXPECT_FALSE(physics->OverlapCircle({3, 3}, 0.5f));
    EXPECT_EQ(physics->OverlapPoint({0.9f, 0.4f})->Object().Name(), "Second");
    EXPECT_FALSE(physics->OverlapPoint({1.1f, 0}));

    first->GetTransform().SetPosition({9, 0});  // seen at once, without a step
    EXPECT_EQ(physics->OverlapCircle({0, 0}, 0.4f)->Object().Name(), "Second");
}

TEST_F(QueriesTest, NamedLayersDecideWhatCollides) {
    EXPECT_EQ(physics->LayerFromName("Default"), 0);
    // A name that no layer has gives -1 rather than an error.
    EXPECT_EQ(physics->LayerFromName("Ghost"), -1);
    EXPECT_EQ(physics->LayerFromName(""), -1);
    physics->SetLayerName(8, "Ghost");
    EXPECT_EQ(physics->LayerFromName("Ghost"), 8);
    EXPECT_EQ(physics->LayerName(8), "Ghost");
    // Layers outside the valid range throw, one past the end here and one below zero in the next
    // check.
    EXPECT_THROW(physics->SetLayerName(32, "Beyond"), Error);
    EXPECT_THROW(static_cast<void>(physics->LayersCollide(-1, 0)), Error);

    physics->SetLayersCollide(8, 0, false);
    // Set as (8, 0) and read as (0, 8): the rule holds for the pair in either order.
    EXPECT_FALSE(physics->LayersCollide(0, 8));
    Floor();
    auto ghost = Ball({0, 1});
    ghost->SetLayer(8);
    auto solid = Ball({2, 1});
    Seconds(1);
    // One second of free fall from y = 1 leads to about -4, so passing -2 shows that the floor did
    // not stop it.
    EXPECT_LT(ghost->GetComponent<Rigidbody>()->Position().y, -2) << "falls through the floor";
    EXPECT_NEAR(solid->GetComponent<Rigidbody>()->Position().y, 0.25f, 0.02f);

    solid->SetLayer(8);  // a change of layer is picked up
    Seconds(0.5);
    // The ball rested at 0.25. Half a second of fall takes it to about -1 once the floor no longer
    // counts.
    EXPECT_LT(solid->GetComponent<Rigidbody>()->Position().y, -0.5f);
}

}  // namespace
}  // namespace eng::testing

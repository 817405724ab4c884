// Families whose danger is the bats, the lava and the wind: the line must stay where it is laid, against a bat
// that lifts it or a wind that blows it away, or it must hold the cat back from the lava.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

#include "family.h"
#include "shapes.h"

namespace lv::levels::maker {

namespace {

using eng::Vec2;

/// Rolling knots between `from` and `to` (left out) around `y`, about one every 1.8 units.
void RollBetween(std::vector<Knot>& knots, float from, float to, float y, Rng& rng) {
    int steps = std::max(1, static_cast<int>((to - from) / 1.8f));
    for (int i = 1; i < steps; ++i) {
        float t = (static_cast<float>(i) + rng.Range(-0.2f, 0.2f)) / static_cast<float>(steps);
        knots.push_back(Smooth(from + (to - from) * t, y + rng.Range(-0.08f, 0.08f)));
    }
}

/// A bat roost over `x`, its bats tuned to reach down to `floor`.
Placement& Roost(LevelPlan& plan, const Order& order, Rng& rng, Vec2 at, float floor) {
    auto& roost = plan.Place("templates/enemies/bat_roost", at);
    int bats = 2 + static_cast<int>(order.difficulty * 2.5f) + rng.Int(0, 1);
    roost.Set("ObjectSpawner", {{"spawnCount", bats}, {"spawnDelay", 1.7f - 0.6f * order.difficulty}});
    roost.Set("BatSpawnerSetup",
              {{"leftDirection", rng.Chance(0.5f)}, {"estimatedDistance", std::round((at.y - floor) * 10) / 10}});
    return roost;
}

/// A hive at `at`, more and busier bees as the difficulty grows.
void Hive(LevelPlan& plan, const Order& order, Rng& rng, Vec2 at) {
    int bees = 3 + static_cast<int>(order.difficulty * 3.5f) + rng.Int(0, 1);
    plan.Hive(at, bees, 0.9f - 0.35f * order.difficulty + rng.Range(-0.1f, 0.1f));
}

/// One side of a pit whose lip juts over a notch cut into its wall, from the rim outward: the rim at `rim`, the
/// wall at `wall` and the notch's floor at `notch`, the notch reaching `depth` back into the rock. Knots run left
/// to right for the left side.
struct NotchedWall {
    float wall;
    float rim;
    float notch;
    float depth = 0.55f;
    float lip = 0.18f;  // how far the lip juts past the wall
};

void LeftNotchedWall(std::vector<Knot>& knots, const NotchedWall& side, float floor) {
    float ceiling = side.notch + 0.58f;
    knots.push_back(Corner(side.wall + side.lip, side.rim));
    knots.push_back(Corner(side.wall + side.lip + 0.05f, ceiling + 0.05f));
    knots.push_back(Corner(side.wall - side.depth + 0.05f, ceiling));
    knots.push_back(Corner(side.wall - side.depth, side.notch + 0.03f));
    knots.push_back(Corner(side.wall, side.notch));
    knots.push_back(Corner(side.wall, floor + 0.3f));
    knots.push_back(Smooth(side.wall + 0.35f, floor));
}

void RightNotchedWall(std::vector<Knot>& knots, const NotchedWall& side, float floor) {
    float ceiling = side.notch + 0.58f;
    knots.push_back(Smooth(side.wall - 0.35f, floor));
    knots.push_back(Corner(side.wall, floor + 0.3f));
    knots.push_back(Corner(side.wall, side.notch));
    knots.push_back(Corner(side.wall + side.depth, side.notch + 0.03f));
    knots.push_back(Corner(side.wall + side.depth - 0.05f, ceiling));
    knots.push_back(Corner(side.wall - side.lip - 0.05f, ceiling + 0.05f));
    knots.push_back(Corner(side.wall - side.lip, side.rim));
}

/// A deep pit with a notch under each lip and bats roosting over it; a lid on the rims is carried off, one wedged
/// in the notches stays.
LevelPlan BatWedge(const Order& order, Rng& rng) {
    LevelPlan plan(order.world, "a bat carries off a lid on the rims; one wedged in the notches under the lips stays.");
    float d = order.difficulty;
    // Late on, a wider pit with two cats side by side.
    bool twoCats = d > 0.5f && rng.Chance(0.45f);
    float half = twoCats ? rng.Range(1.85f, 2.05f) : rng.Range(1.05f, 1.3f + 0.35f * d);
    float centre = twoCats ? rng.Range(-0.9f, 0.9f) : rng.Range(-1.6f, 1.6f);
    float rim = rng.Range(-3.3f, -2.3f);
    float slant = rng.Range(0.f, 0.9f) * std::min(1.f, d * 1.6f) * rng.Side();
    NotchedWall left{centre - half, rim + slant / 2, 0};
    NotchedWall right{centre + half, rim - slant / 2, 0};
    for (auto* side : {&left, &right}) {
        side->lip = rng.Range(0.14f, 0.22f);
        side->depth = rng.Range(0.5f, 0.62f);
        side->notch = side->rim - rng.Range(0.98f, 1.1f);
    }
    float floor = std::min(left.notch, right.notch) - rng.Range(1.7f, 2.4f);
    std::vector<Knot> ground{Smooth(LevelPlan::kGroundLeft, left.rim + rng.Range(0.1f, 0.4f))};
    RollBetween(ground, LevelPlan::kGroundLeft, left.wall - 0.8f, left.rim + 0.05f, rng);
    ground.push_back(Smooth(left.wall - 0.7f, left.rim));
    LeftNotchedWall(ground, left, floor);
    RightNotchedWall(ground, right, floor);
    ground.push_back(Smooth(right.wall + 0.7f, right.rim));
    RollBetween(ground, right.wall + 0.8f, LevelPlan::kGroundRight, right.rim + 0.05f, rng);
    ground.push_back(Smooth(LevelPlan::kGroundRight, right.rim + rng.Range(0.1f, 0.4f)));
    plan.ground = std::move(ground);

    float catX = centre + rng.Range(-0.3f, 0.3f) * (half - 0.7f);
    if (twoCats) {
        float apart = rng.Range(1.55f, 1.75f);
        catX = centre + rng.Side() * apart / 2;
        plan.Cat({2 * centre - catX, floor}, "Cat2");
    }
    plan.Cat({catX, floor});
    float lidY = (left.notch + right.notch) / 2 + 0.17f;
    // The bats come down at the side of the cat, so that a lid they lift hangs half clear of the bees' way in.
    float roostX = std::clamp(catX + rng.Side() * rng.Range(0.3f, 0.55f), centre - half, centre + half);
    Roost(plan, order, rng, {roostX, rng.Range(3.8f, 5.2f)}, lidY);
    float side = rng.Side();
    Hive(plan, order, rng, {std::clamp(centre + side * rng.Range(2.2f, 3.2f), -4.1f, 4.1f), rng.Range(0.4f, 2.6f)});
    if (d > 0.65f && rng.Chance(0.5f)) {
        Hive(plan, order, rng, {std::clamp(centre - side * rng.Range(2.2f, 3.2f), -4.1f, 4.1f), rng.Range(2.6f, 3.8f)});
    }
    plan.survivalTime = 7 + rng.Int(0, 1) + static_cast<int>(2 * d);
    float inset = rng.Range(0.14f, 0.2f);
    plan.hint = {{left.wall - left.depth + inset, left.notch + 0.17f},
                 {centre, lidY},
                 {right.wall + right.depth - inset, right.notch + 0.17f}};
    return plan;
}

/// A hollow with a ledge over one side, a shelf under it level with the far rim, and bats and bees over it: only a
/// lid that reaches in under the ledge stays put.
LevelPlan OverhangLid(const Order& order, Rng& rng) {
    LevelPlan plan(order.world,
                   "a ledge juts over the hollow; a lid that reaches in under it is held against the bats.");
    float d = order.difficulty;
    float s = rng.Side();  // -1 puts the ledge on the right
    float shelf = rng.Range(-2.8f, -1.8f);
    float farRim = shelf + rng.Range(-0.3f, 0.3f) * d;
    float gap = 0.5f;
    float top = shelf + gap + rng.Range(0.75f, 1.1f);
    float tip = rng.Range(-1.9f, -0.9f);
    float back = tip - rng.Range(1.0f, 1.45f);
    float front = back + rng.Range(0.45f, 0.6f);
    float width = rng.Range(3.6f, 4.3f);
    float far = std::min(front + width, 3.6f);
    float bottom = std::min(shelf, farRim) - rng.Range(1.7f, 2.3f);
    std::vector<Knot> ground{Smooth(LevelPlan::kGroundLeft, top + rng.Range(0, 0.3f))};
    RollBetween(ground, LevelPlan::kGroundLeft, tip - 0.9f, top, rng);
    ground.push_back(Smooth(tip - 0.8f, top));
    ground.push_back(Corner(tip, top - 0.02f));
    ground.push_back(Corner(tip + 0.05f, shelf + gap + 0.08f));
    ground.push_back(Corner(back + 0.1f, shelf + gap));
    ground.push_back(Corner(back, shelf + 0.05f));
    ground.push_back(Corner(front, shelf));
    ground.push_back(Smooth(front + 0.4f, (shelf + bottom) / 2 - 0.2f));
    ground.push_back(Smooth(front + 1.0f, bottom));
    ground.push_back(Smooth(far - 1.0f, bottom));
    ground.push_back(Smooth(far - 0.4f, (farRim + bottom) / 2 - 0.2f));
    ground.push_back(Corner(far, farRim));
    ground.push_back(Smooth(far + 1.1f, farRim + 0.05f));
    RollBetween(ground, far + 1.1f, LevelPlan::kGroundRight, farRim + 0.1f, rng);
    ground.push_back(Smooth(LevelPlan::kGroundRight, farRim + rng.Range(0.1f, 0.3f)));
    plan.ground = Facing{s}.Ground(std::move(ground));

    float catX = rng.Range(front + 1.3f, far - 1.3f);
    plan.Cat({s * catX, bottom});
    float lidY = (shelf + farRim) / 2 + 0.15f;
    Roost(plan, order, rng, {s * (catX + rng.Range(-0.4f, 0.6f)), rng.Range(4.0f, 5.3f)}, lidY);
    Hive(plan, order, rng, {s * std::min(far + rng.Range(0.2f, 1.0f), 3.8f), rng.Range(0.3f, 2.4f)});
    if (d > 0.6f && rng.Chance(0.5f)) {
        Hive(plan, order, rng, {s * rng.Range(-4.0f, -2.8f), rng.Range(2.6f, 3.8f)});
    }
    plan.survivalTime = 7 + rng.Int(0, 1) + static_cast<int>(2 * d);
    float reach = std::min(far + rng.Range(0.7f, 1.1f), 4.6f);
    plan.hint = {{s * (back + 0.17f), shelf + 0.15f}, {s * (back + reach) / 2, lidY}, {s * reach, farRim + 0.17f}};
    return plan;
}

/// The wind zone over a level, blowing toward `side`: from `from` to `to` along x as drawn for a level that
/// faces right (mirrored for one that faces left), and from `low` to `high`.
Placement& Wind(LevelPlan& plan, float from, float to, float low, float high, float side, float force) {
    if (side < 0) {
        std::tie(from, to) = std::pair(-to, -from);
    }
    auto& wind = plan.Place("templates/forces/wind", {(from + to) / 2, (low + high) / 2});
    wind.scale = Vec2{(to - from) / 4, (high - low) / 3};
    if (side < 0) {
        wind.rotation = 180;
    }
    wind.Set("AirZone", {{"force", {force, 0}}});
    return wind;
}

/// Wind over the cat's shelter and bees upwind: a lid laid loose is blown away, so it must be hooked into the
/// hollow's downwind wall, or leant on a hump downwind.
LevelPlan WindHook(const Order& order, Rng& rng) {
    float d = order.difficulty;
    float s = rng.Side();  // the way the wind blows
    float force = 650 + 250 * d * rng.Range(0.5f, 1.f);
    if (rng.Chance(0.55f)) {
        LevelPlan plan(order.world, "wind blows a lid off the hollow; hook its downwind end in over the wall.");
        float rim = rng.Range(-2.6f, -1.6f);
        float width = rng.Range(3.4f, 4.4f);
        float a = rng.Range(-2.4f, 2.0f - width);
        a = std::max(a, -3.2f);
        float b = a + width;
        float wall = rng.Range(0.7f, 0.9f);
        float bottom = rim - rng.Range(2.3f, 2.8f);
        float upRim = rim + rng.Range(-0.2f, 0.3f) * d;
        std::vector<Knot> ground{Smooth(LevelPlan::kGroundLeft, upRim + rng.Range(0.05f, 0.3f))};
        RollBetween(ground, LevelPlan::kGroundLeft, a - 0.8f, upRim, rng);
        ground.push_back(Smooth(a - 0.7f, upRim));
        ground.push_back(Corner(a, upRim));
        ground.push_back(Corner(a + 0.02f, upRim - wall));
        ground.push_back(Smooth(a + 0.6f, bottom + 0.6f));
        ground.push_back(Smooth(a + 1.5f, bottom));
        ground.push_back(Smooth(b - 1.5f, bottom));
        ground.push_back(Smooth(b - 0.6f, bottom + 0.6f));
        ground.push_back(Corner(b - 0.02f, rim - wall));
        ground.push_back(Corner(b, rim));
        ground.push_back(Smooth(b + 0.7f, rim));
        RollBetween(ground, b + 0.8f, LevelPlan::kGroundRight, rim + 0.05f, rng);
        ground.push_back(Smooth(LevelPlan::kGroundRight, rim + rng.Range(0.05f, 0.3f)));
        plan.ground = Facing{s}.Ground(std::move(ground));
        float catX = (a + b) / 2 + rng.Range(-0.3f, 0.3f) * (width - 3.2f);
        plan.Cat({s * catX, bottom});
        // The wind blows low over the hollow, and the hive hangs above it, so the bees dive through it.
        float windTop = rim + rng.Range(2.0f, 2.4f);
        Wind(plan, -5.4f, 5.4f, rim - 0.3f, windTop, s, force);
        Hive(plan, order, rng, {s * rng.Range(a - 1.2f, a + 0.8f), rng.Range(windTop + 0.9f, windTop + 2.2f)});
        if (d > 0.55f && rng.Chance(0.6f)) {
            Hive(plan, order, rng, {s * rng.Range(-2.0f, 2.0f), rng.Range(3.6f, 4.6f)});
        }
        plan.survivalTime = 7 + rng.Int(0, 1) + static_cast<int>(2 * d);
        float hookDepth = rng.Range(0.45f, 0.62f);
        plan.hint = {{s * (a - rng.Range(0.6f, 1.0f)), upRim + 0.16f},
                     {s * (a + b) / 2, (upRim + rim) / 2 + 0.16f},
                     {s * (b - 0.25f), rim + 0.12f},
                     {s * (b - 0.18f), rim - hookDepth}};
        return plan;
    }
    LevelPlan plan(order.world,
                   "wind blows a loose roof away; lean it on the hump downwind and the wind presses it on.");
    float ground0 = rng.Range(-4.3f, -3.3f);
    float catX = rng.Range(-2.2f, 0.2f);
    float foot = catX + rng.Range(1.3f, 1.7f);  // where the hump begins to rise
    float height = rng.Range(1.3f, 1.7f);
    float crest = foot + rng.Range(0.9f, 1.2f);
    std::vector<Knot> ground{Smooth(LevelPlan::kGroundLeft, ground0 + rng.Range(0.1f, 0.3f))};
    RollBetween(ground, LevelPlan::kGroundLeft, catX - 1.2f, ground0 + 0.05f, rng);
    ground.push_back(Smooth(catX - 1.1f, ground0));
    ground.push_back(Smooth(foot - 0.4f, ground0));
    ground.push_back(Smooth(foot, ground0 + 0.1f));
    ground.push_back(Smooth(foot + 0.3f, ground0 + height * 0.5f));
    ground.push_back(Smooth(foot + 0.55f, ground0 + height * 0.88f));
    ground.push_back(Smooth(crest, ground0 + height));
    ground.push_back(Smooth(crest + 0.55f, ground0 + height * 0.88f));
    ground.push_back(Smooth(crest + 0.9f, ground0 + height * 0.45f));
    ground.push_back(Smooth(crest + 1.3f, ground0 + 0.05f));
    if (crest + 2.3f < LevelPlan::kGroundRight) {
        RollBetween(ground, crest + 1.3f, LevelPlan::kGroundRight, ground0 + 0.08f, rng);
    }
    ground.push_back(Smooth(LevelPlan::kGroundRight, ground0 + rng.Range(0.1f, 0.3f)));
    plan.ground = Facing{s}.Ground(std::move(ground));
    plan.Cat({s * catX, ground0});
    float roof = ground0 + rng.Range(1.95f, 2.2f);
    Wind(plan, -5.4f, foot + 0.2f, roof - 0.5f, roof + 1.3f, s, force);
    Hive(plan, order, rng, {s * rng.Range(-4.0f, catX - 0.8f), rng.Range(1.6f, 3.6f)});
    if (d > 0.55f && rng.Chance(0.6f)) {
        Hive(plan, order, rng, {s * rng.Range(catX - 0.5f, catX + 1.5f), rng.Range(3.4f, 4.6f)});
    }
    plan.survivalTime = 7 + rng.Int(0, 1) + static_cast<int>(2 * d);
    float back = catX - rng.Range(1.4f, 1.7f);
    plan.hint = {{s * back, ground0 + 0.12f},
                 {s * (back + 0.12f), ground0 + 1.3f},
                 {s * (back + 0.7f), roof - 0.05f},
                 {s * (catX + 0.8f), roof},
                 {s * (foot + 0.45f), ground0 + height * 0.72f + 0.2f}};
    return plan;
}

/// A shelf swept by wind toward a lava pit, with a crack between the cat and the brink: a post planted in the
/// crack braces the cat, a loose wall is blown away with it.
LevelPlan WindPost(const Order& order, Rng& rng) {
    LevelPlan plan(order.world, "wind sweeps the cat toward the lava; plant a post in the crack to brace it.");
    float d = order.difficulty;
    float s = rng.Side();  // the way the wind blows
    float shelf = rng.Range(-3.4f, -2.4f);
    float catX = rng.Range(-2.4f, -0.6f);
    // Late on, a second cat sleeps upwind of the first and the wind leans both on the post.
    bool twoCats = d > 0.5f && rng.Chance(0.5f);
    if (twoCats) {
        catX = std::max(catX, -1.6f);
    }
    float crack = catX + rng.Range(1.3f, 1.9f);  // the crack's upwind side
    float crackWidth = rng.Range(0.38f, 0.46f);
    float crackDepth = rng.Range(0.7f, 0.9f);
    float brink = crack + crackWidth + rng.Range(0.5f, 0.8f);
    float poolWidth = rng.Range(1.9f, 2.5f);
    float bottom = shelf - rng.Range(1.4f, 1.7f);
    float farBank = shelf + rng.Range(0.2f, 0.6f);
    float poolFar = brink + 0.3f + poolWidth + 0.3f;
    // The whole pool stays in view: slide the layout upwind when it would reach past the edge.
    float shift = std::min(0.f, 4.7f - poolFar);
    catX += shift;
    crack += shift;
    brink += shift;
    poolFar += shift;
    std::vector<Knot> ground{Smooth(LevelPlan::kGroundLeft, shelf + rng.Range(0.1f, 0.3f))};
    float upwind = twoCats ? catX - 2.7f : catX - 0.9f;
    RollBetween(ground, LevelPlan::kGroundLeft, upwind - 0.1f, shelf + 0.05f, rng);
    ground.push_back(Smooth(upwind, shelf));
    ground.push_back(Smooth(crack - 0.7f, shelf));
    ground.push_back(Corner(crack, shelf));
    ground.push_back(Corner(crack, shelf - crackDepth));
    ground.push_back(Corner(crack + crackWidth, shelf - crackDepth));
    ground.push_back(Corner(crack + crackWidth, shelf));
    ground.push_back(Corner(brink, shelf));
    ground.push_back(Smooth(brink + 0.2f, shelf - 0.35f));
    ground.push_back(Smooth(brink + 0.3f, bottom + 0.35f));
    ground.push_back(Smooth(brink + 0.7f, bottom));
    ground.push_back(Smooth(poolFar - 0.7f, bottom));
    ground.push_back(Smooth(poolFar - 0.3f, bottom + 0.35f));
    ground.push_back(Smooth(poolFar - 0.15f, shelf - 0.25f));
    ground.push_back(Smooth(poolFar + 0.2f, farBank - 0.1f));
    if (poolFar + 1.6f < LevelPlan::kGroundRight) {
        ground.push_back(Smooth(poolFar + 0.9f, farBank));
    }
    ground.push_back(Smooth(LevelPlan::kGroundRight, farBank + rng.Range(0.05f, 0.25f)));
    plan.ground = Facing{s}.Ground(std::move(ground));
    float force = 600 + 300 * d * rng.Range(0.5f, 1.f);
    Wind(plan, -5.2f, crack + crackWidth / 2 + 0.6f, shelf - 0.3f, shelf + rng.Range(2.0f, 2.6f), s, force);
    plan.Cat({s * catX, shelf});
    if (twoCats) {
        plan.Cat({s * (catX - rng.Range(1.5f, 1.75f)), shelf}, "Cat2");
    }
    float lavaWidth = poolFar - brink - 0.5f;
    auto& lava = plan.Place("templates/hazards/lava", {s * (brink + poolFar) / 2, bottom + 0.6f});
    lava.scale = Vec2{lavaWidth / 3, 1};
    plan.survivalTime = 6 + rng.Int(0, 1) + static_cast<int>(3 * d);
    float postX = crack + crackWidth / 2;
    float lean = rng.Range(0.4f, 0.7f);
    float height = rng.Range(2.0f, 2.4f);
    plan.hint = {{s * postX, shelf - crackDepth + 0.12f},
                 {s * postX, shelf + 0.6f},
                 {s * (postX - 0.15f), shelf + height - 0.5f},
                 {s * (postX - lean), shelf + height}};
    return plan;
}

/// A bank down which the cat slides into a lava pit with a notch in each wall, and bats over it: a bridge on the
/// rim drops in, a loose one is carried off, one laid in the notches holds.
LevelPlan LavaBat(const Order& order, Rng& rng) {
    LevelPlan plan(order.world,
                   "the cat slides toward the lava and the bats lift a loose bridge; lay it in the notches.");
    float d = order.difficulty;
    float s = rng.Side();  // -1 puts the bank on the right
    float half = rng.Range(1.4f, 1.65f + 0.3f * d);
    float centre = rng.Range(-0.2f, 1.2f);
    float lip = rng.Range(-2.9f, -2.1f);
    NotchedWall near{centre - half, lip, lip - rng.Range(1.0f, 1.1f)};
    float step = rng.Range(-0.25f, 0.25f) * d;
    NotchedWall farWall{centre + half, 0, near.notch + step};
    farWall.rim = farWall.notch + rng.Range(1.9f, 2.8f);
    for (auto* side : {&near, &farWall}) {
        side->lip = rng.Range(0.0f, 0.08f);
        side->depth = rng.Range(0.5f, 0.6f);
    }
    float bottom = std::min(near.notch, farWall.notch) - 1.15f;
    float rise = rng.Range(1.1f, 1.5f);
    float run = rise / std::tan(rng.Range(27.f, 32.f) * std::numbers::pi_v<float> / 180);
    float slopeEnd = near.wall - 0.35f;
    float slopeStart = std::max(slopeEnd - run, -4.7f);
    run = slopeEnd - slopeStart;
    float top = lip + rise;
    std::vector<Knot> ground{Corner(LevelPlan::kGroundLeft, top)};
    ground.push_back(Smooth(slopeStart - 0.3f, top));
    ground.push_back(Smooth(slopeStart + 0.15f, top - 0.06f * rise));
    ground.push_back(Smooth(slopeEnd - 0.2f, lip + 0.08f * rise));
    ground.push_back(Smooth(slopeEnd + 0.05f, lip));
    LeftNotchedWall(ground, near, bottom);
    RightNotchedWall(ground, farWall, bottom);
    ground.push_back(Smooth(farWall.wall + 0.35f, farWall.rim + 0.3f));
    ground.push_back(Smooth(farWall.wall + 1.6f, farWall.rim + 0.4f));
    ground.push_back(Smooth(LevelPlan::kGroundRight, farWall.rim + rng.Range(0.4f, 0.7f)));
    plan.ground = Facing{s}.Ground(std::move(ground));

    float angle = std::atan2(rise, run);
    float along = rng.Range(0.4f, 0.6f);
    Vec2 cat{slopeStart + run * along, top - rise * along};
    auto& placed = plan.Cat({s * cat.x, cat.y});
    placed.rotation = -s * angle * 180 / std::numbers::pi_v<float>;
    placed.Set("BoxCollider", {{"friction", 0.1}});
    float poolWidth = 2 * half;
    auto& lava = plan.Place("templates/hazards/lava", {s * centre, near.notch - 0.6f});
    lava.scale = Vec2{poolWidth / 3, 1};
    float bridgeY = (near.notch + farWall.notch) / 2 + 0.18f;
    // The bats come down over the far half of the bridge, clear of where the cat lands.
    Roost(plan, order, rng, {s * (centre + half * rng.Range(0.35f, 0.75f)), rng.Range(3.8f, 5.0f)}, bridgeY);
    plan.survivalTime = 7 + rng.Int(0, 1) + static_cast<int>(2 * d);
    float inset = rng.Range(0.14f, 0.2f);
    plan.hint = {{s * (near.wall - near.depth + inset), near.notch + 0.18f},
                 {s * centre, bridgeY},
                 {s * (farWall.wall + farWall.depth - inset), farWall.notch + 0.18f}};
    return plan;
}

}  // namespace

std::vector<Family> JungleFamilies() {
    return {
        {"bat_wedge", "wedge the lid under the lips", {World::Jungle, World::Normal}, 0.4f, BatWedge, 0},
        {"overhang_lid", "reach the lid in under the ledge", {World::Jungle, World::Normal}, 0.2f, OverhangLid, 0},
        {"wind_hook", "hook the lid against the wind", {World::Jungle, World::Normal}, 0.3f, WindHook, 0},
        {"wind_post", "brace the cat with a post", {World::Jungle}, 0, WindPost},
        {"lava_bat", "lay the bridge where the bat cannot lift it", {World::Jungle}, 0.5f, LavaBat},
    };
}

}  // namespace lv::levels::maker

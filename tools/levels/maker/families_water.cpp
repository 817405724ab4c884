// Families whose danger lives in the water: piranhas leaping from a pool, eels darting from their holes, and hooks
// that haul off the first line they meet.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "family.h"
#include "shapes.h"

namespace lv::levels::maker {

namespace {

using eng::Vec2;
using Json = nlohmann::ordered_json;

/// The depth of a pool's pit: the water template's height, so that the water fills it to the rims.
constexpr float kPoolDepth = 1.2f;
/// The floor of a pond's deep pit, and the height of the water in it.
constexpr float kPondFloor = -7.6f;
constexpr float kPondWater = 1.04f;
/// How far above a surface the solution line's points lie.
constexpr float kAbove = 0.12f;

/// Water that fills the space from `left` to `right` and from `bottom` up `height`.
Placement& Water(LevelPlan& plan, const Facing& mirror, std::string name, float left, float right, float bottom,
                 float height) {
    auto& water = plan.Place("templates/hazards/water", mirror({(left + right) / 2, bottom + height / 2}));
    water.name = std::move(name);
    float width = right - left;
    if (std::abs(width - 3) > 0.01f || std::abs(height - kPoolDepth) > 0.01f) {
        water.scale = Vec2{width / 3, height / kPoolDepth};
    }
    return water;
}

/// A pool of piranhas in the pit from `left` to `right` under rims at `rim`: the fish swim about a strip just under
/// the surface around `swimX` and leap at a cat from there.
void PiranhaPool(LevelPlan& plan, const Facing& mirror, float left, float right, float rim, float swimX, int fish,
                 float delay, Rng& rng) {
    Water(plan, mirror, "Pool", left, right, rim - kPoolDepth, kPoolDepth);
    Vec2 swim = mirror({swimX, rim - 0.28f});
    plan.fixtures.push_back(
        {{"name", "PiranhaSwimArea"},
         {"position", Json::array({swim.x, swim.y})},
         {"components", Json::array({{{"type", "RectArea"}, {"size", Json::array({rng.Range(0.4f, 0.7f), 0.07})}}})}});
    Vec2 centre = mirror({(left + right) / 2, rim - kPoolDepth / 2});
    plan.fixtures.push_back(
        {{"name", "Piranhas"},
         {"position", Json::array({centre.x, centre.y})},
         {"components", Json::array({{{"type", "ObjectSpawner"},
                                      {"objectTemplate", "templates/enemies/piranha"},
                                      {"spawnCount", fish},
                                      {"spawnDelay", std::round(delay * 100) / 100},
                                      {"spawnPosition", "Spawn"}}})},
         {"children",
          Json::array({{{"name", "Spawn"}, {"position", Json::array({swim.x - centre.x, swim.y - centre.y})}}})}});
}

/// An eel in its hole on a cliff face that looks right in the layout as drawn. Mirrored, the eel waits on the
/// hole's left and faces it: a mirrored object would draw its body away from the hole as it darts.
/// A `speed` above the template's makes it dart faster.
void Eel(LevelPlan& plan, const Facing& mirror, Vec2 hole, float speed = 0) {
    auto& eel = plan.Place("templates/enemies/eel", mirror(hole));
    Json changes = {{"name", "Eel"}};
    if (mirror.side < 0) {
        changes["position"] = Json::array({-0.8, 0});
        changes["rotation"] = 0;
    }
    if (speed > 0) {
        changes["components"] = Json::array({{{"type", "Eel"}, {"attackSpeed", std::round(speed * 10) / 10}}});
    }
    if (changes.size() > 1) {
        eel.children.push_back(std::move(changes));
    }
}

int Fish(const Order& order, Rng& rng) {
    return 3 + static_cast<int>(order.difficulty * 4) + rng.Int(0, 1);
}

float FishDelay(const Order& order, Rng& rng) {
    return 1.3f - 0.5f * order.difficulty + rng.Range(-0.1f, 0.1f);
}

int Countdown(const Order& order, Rng& rng) {
    return 7 + rng.Int(0, 1) + static_cast<int>(2 * order.difficulty);
}

/// A pool sunk between a far bank and a step under the cat's ledge; the piranhas leap from it at the cat, and a lid
/// from the bank to the step, its end tucked under the cat, keeps them in. Later on a second cat sleeps across the
/// pool on a ledge of its own, and the lid runs from step to step.
LevelPlan PiranhaLid(const Order& order, Rng& rng) {
    LevelPlan plan(order.world,
                   "piranhas leap from the pool at the cat on the ledge beside it; a lid over the water, "
                   "its end tucked under the ledge, keeps them in.");
    Facing mirror{rng.Side()};
    float d = order.difficulty;
    bool twoCats = d > 0.45f && rng.Chance(0.4f);
    float width = rng.Range(2.3f, 2.8f + 0.8f * d);
    float rim = rng.Range(-4.3f, -3.7f);
    float floor = rim - kPoolDepth;
    float step = rng.Range(0.3f, 0.45f);
    float rise = rng.Range(0.3f, 0.5f);
    float centre = twoCats ? rng.Range(-0.7f, 0.7f) : rng.Range(-3.6f + width / 2, 3.7f - step - width / 2);
    float left = centre - width / 2;
    float right = centre + width / 2;

    std::vector<Knot> ground;
    float farStep = rng.Range(0.3f, 0.45f);
    float farRise = rng.Range(0.4f, 0.8f);
    // A far bank higher than the step would bring the straight lid too near its rim.
    float farRim = twoCats ? rim : rim + rng.Range(-0.12f, 0.04f);
    float overhang = rng.Range(0.6f, 1.1f);
    if (twoCats) {
        ground = {Smooth(LevelPlan::kGroundLeft, rim + farRise + rng.Range(0, 0.3f)),
                  Corner(left - farStep - 1.4f, rim + farRise), Corner(left - farStep, rim + farRise),
                  Corner(left - farStep, rim), Corner(left, rim)};
    } else {
        // The far bank steps up just past the lid's end: fish that drag the lid that way cannot pull it off the
        // step under the cat.
        float bank = left - overhang - 0.1f;
        float high = farRim + rng.Range(0.3f, 0.5f);
        ground = {Smooth(LevelPlan::kGroundLeft, high + rng.Range(0, 0.3f))};
        if (bank - 0.3f > LevelPlan::kGroundLeft + 1.5f) {
            ground.push_back(Smooth((LevelPlan::kGroundLeft + bank - 0.3f) / 2, high + rng.Range(0, 0.15f)));
        }
        ground.push_back(Corner(bank - 0.3f, high));
        ground.push_back(Corner(bank, high));
        ground.push_back(Corner(bank, farRim));
        ground.push_back(Corner(left, farRim));
    }
    for (Knot knot : {Corner(left, floor), Corner(right, floor), Corner(right, rim), Corner(right + step, rim),
                      Corner(right + step, rim + rise), Corner(right + step + 1.4f, rim + rise),
                      Smooth(LevelPlan::kGroundRight, rim + rise + rng.Range(0, 0.4f))}) {
        ground.push_back(knot);
    }
    plan.ground = mirror.Ground(std::move(ground));

    // The fish leap at where the cat lies: at the ledge's very edge their way clears the corner.
    plan.Cat(mirror({right + step + rng.Range(0, 0.08f), rim + rise}));
    float swimX;
    if (twoCats) {
        plan.Cat(mirror({left - farStep - rng.Range(0, 0.08f), rim + farRise}), "Cat2");
        swimX = centre + rng.Range(-0.3f, 0.3f);
    } else {
        // Far enough from the cat's side that the leap clears the rim on its way up to the cat.
        swimX = std::max(left + 0.4f, right - rng.Range(1.2f, 1.6f));
    }
    PiranhaPool(plan, mirror, left, right, rim, swimX, Fish(order, rng) + 2, FishDelay(order, rng) - 0.2f, rng);
    plan.survivalTime = Countdown(order, rng) + 1;

    float start = twoCats ? left - farStep + 0.08f : left - overhang;
    float startY = (twoCats ? rim : farRim) + kAbove;
    float end = right + step - 0.08f;
    plan.hint = mirror.Line({{start, startY}, {centre, (startY + rim + kAbove) / 2}, {end, rim + kAbove}});
    return plan;
}

/// The shore of an eel: a cliff on the left with the eel's hole in its face, a floor of sand where the cat sleeps,
/// and beyond the cat a pond in a deep pit that a shove sends it into.
struct Shore {
    float cliff = -3.5f;    // the cliff's face
    float cliffTop = 0.5f;  // its top
    float floor = -4;       // the sand at the pond's edge; it rises by `slope` toward the cliff
    float slope = 0;
    float pondEdge = 3.6f;  // the pond pit's near wall
    float pondFar = 5;      // its far wall
    float catX = 1.5f;
    float hole = -3;       // the height of the eel's hole
    float secondHole = 0;  // a second eel's hole above the first; 0 for none
    float terrace = -99;   // where the sand steps down by `drop` (up, when negative) toward the cat
    float drop = 0;

    [[nodiscard]] float SandAt(float x) const {
        return floor + slope * (pondEdge - x) / (pondEdge - cliff) + (x < terrace ? drop : 0);
    }
    [[nodiscard]] float CatY() const { return SandAt(catX); }
    /// The height of an eel's path from the hole at `holeY` to the cat where it passes `x`.
    [[nodiscard]] float PathAt(float holeY, float x) const {
        float from = cliff + 0.8f;
        return holeY + (CatY() - holeY) * (x - from) / (catX - from);
    }
};

/// A shore with the cat `reach` from the cliff (or as near as the view allows), its ground, cat, eels and pond.
Shore MakeShore(LevelPlan& plan, const Facing& mirror, const Order& order, Rng& rng, float reachLow, float reachHigh,
                bool twoEels) {
    Shore shore;
    shore.floor = rng.Range(-4.4f, -3.7f);
    shore.pondFar = rng.Range(4.7f, 5.2f);
    shore.pondEdge = shore.pondFar - rng.Range(1.2f, 1.6f);
    shore.catX = shore.pondEdge - rng.Range(1.3f, 1.9f);
    shore.cliff = std::max(-4.4f, shore.catX - rng.Range(reachLow, reachHigh));
    shore.slope = rng.Range(0, 0.35f);
    if (shore.catX - 2.5f > shore.cliff + 1.5f && rng.Chance(0.5f)) {
        shore.terrace = rng.Range(shore.cliff + 1.2f, shore.catX - 2.5f);
        shore.drop = rng.Range(0.3f, 0.7f) * rng.Side();
    }
    shore.cliffTop = shore.SandAt(shore.cliff) + rng.Range(3.2f, 4.4f);
    shore.hole = shore.SandAt(shore.cliff) + rng.Range(0.7f, 1.3f);
    if (twoEels && order.difficulty > 0.55f && rng.Chance(0.45f)) {
        shore.secondHole = shore.hole + rng.Range(1.0f, 1.4f);
    }
    float farTop = shore.floor + rng.Range(1.0f, 1.8f);
    std::vector<Knot> ground({Smooth(LevelPlan::kGroundLeft, shore.cliffTop + rng.Range(0, 0.3f)),
                              Corner(shore.cliff - 0.5f, shore.cliffTop), Corner(shore.cliff, shore.cliffTop),
                              Corner(shore.cliff, shore.SandAt(shore.cliff))});
    if (shore.drop != 0) {
        ground.push_back(Corner(shore.terrace, shore.SandAt(shore.terrace - 0.01f)));
        ground.push_back(Corner(shore.terrace, shore.SandAt(shore.terrace + 0.01f)));
    }
    for (Knot knot :
         {Corner(shore.pondEdge, shore.floor), Corner(shore.pondEdge, kPondFloor), Corner(shore.pondFar, kPondFloor),
          Corner(shore.pondFar, farTop), Smooth(LevelPlan::kGroundRight, farTop)}) {
        ground.push_back(knot);
    }
    plan.ground = mirror.Ground(std::move(ground));
    Water(plan, mirror, "Pond", shore.pondEdge, shore.pondFar, kPondFloor, kPondWater);
    plan.Cat(mirror({shore.catX, shore.CatY()}));
    float speed = order.difficulty > 0.4f ? 4 + rng.Range(0, 2.5f) * order.difficulty : 0;
    Eel(plan, mirror, {shore.cliff, shore.hole}, speed);
    if (shore.secondHole != 0) {
        Eel(plan, mirror, {shore.cliff, shore.secondHole}, speed);
    }
    return shore;
}

/// A tent of line with its feet at `left` and `right` on the sand, tall enough that the eels' paths meet its side.
std::vector<Vec2> Tent(const Shore& shore, float left, float right, float lowest, float highest, Rng& rng) {
    float middle = (left + right) / 2;
    float height = rng.Range(lowest, highest);
    float hole = shore.secondHole != 0 ? shore.secondHole : shore.hole;
    height = std::max(height, shore.PathAt(hole, middle) - shore.SandAt(middle) + 0.6f);
    return {{left, shore.SandAt(left) + kAbove},
            {middle + rng.Range(-0.15f, 0.15f), shore.SandAt(middle) + height},
            {right, shore.SandAt(right) + kAbove}};
}

/// An eel darts from its cliff at the cat and shoves it into the pond beyond; a tent of line between them turns
/// it back. Later a second eel lurks higher in the cliff, and the tent must stand taller.
LevelPlan EelTent(const Order& order, Rng& rng) {
    LevelPlan plan(order.world,
                   "an eel darts from its hole in the cliff and shoves the cat into the pond beyond; a "
                   "tent of line between them turns it back.");
    Facing mirror{rng.Side()};
    Shore shore = MakeShore(plan, mirror, order, rng, 3.8f, 5.0f, false);
    plan.survivalTime = Countdown(order, rng);
    float right = shore.catX - rng.Range(0.8f, 1.1f);
    float width = rng.Range(0.7f, 0.85f);
    plan.hint = mirror.Line(Tent(shore, right - width, right, 0.85f, 1.0f, rng));
    return plan;
}

/// An eel's shore with hooks hanging over the sand: a tent in a hook's drop is hauled away, so it must stand
/// between the drops. The hook waits between the eel and the tent's place, or near the cat with the tent before
/// it, or there are two with the tent between them.
LevelPlan EelAndHook(const Order& order, Rng& rng) {
    LevelPlan plan(order.world,
                   "an eel darts from the cliff at the cat, and a hook over the sand hauls off any line "
                   "in its drop; the tent must stand clear of the rope.");
    Facing mirror{rng.Side()};
    int layout = rng.Int(0, order.difficulty > 0.6f ? 2 : 1);
    Shore shore = MakeShore(plan, mirror, order, rng, layout == 0 ? 4.4f : 5.0f, layout == 0 ? 5.2f : 5.6f, true);
    plan.survivalTime = Countdown(order, rng);
    float reach = shore.catX - shore.cliff;
    std::vector<float> hooks;
    float left;
    float right;
    float nearHook = shore.catX - rng.Range(1.35f, 1.6f);
    if (layout == 0 || reach < 5.0f) {
        // The hook between the eel and the tent: the tent stands close to the cat.
        right = shore.catX - rng.Range(0.8f, 1.0f);
        left = right - rng.Range(0.8f, 1.0f);
        hooks.push_back(std::max(shore.cliff + 1.0f, left - rng.Range(0.9f, 1.2f)));
    } else {
        right = nearHook - rng.Range(0.85f, 1.0f);
        left = std::max(shore.cliff + 1.2f, right - rng.Range(0.8f, 1.0f));
        hooks.push_back(nearHook);
        if (layout == 2 && left - shore.cliff > 2.0f) {
            hooks.push_back(left - rng.Range(0.85f, 1.0f));
        }
    }
    for (float x : hooks) {
        plan.Place("templates/hazards/hook", mirror({x, rng.Range(2.4f, 3.4f)}));
    }
    plan.hint = mirror.Line(Tent(shore, left, right, 0.9f, 1.1f, rng));
    return plan;
}

/// Ground that dips into a hollow (or, with a negative `depth`, rises into a knoll) centred on `centre`, where a
/// knot lies at the bottom (or the top).
std::vector<Knot> Hollow(float centre, float base, float depth, float halfWidth, Rng& rng) {
    auto height = [&](float x) {
        float t = std::clamp((x - centre) / halfWidth, -1.f, 1.f);
        return base - depth * (0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * t));
    };
    std::vector<Knot> knots{Smooth(LevelPlan::kGroundLeft, height(LevelPlan::kGroundLeft) + rng.Range(-0.1f, 0.1f))};
    float spacing = rng.Range(1.3f, 1.7f);
    for (int k = -4; k <= 4; ++k) {
        float x = centre + static_cast<float>(k) * spacing;
        if (x > LevelPlan::kGroundLeft + 0.6f && x < LevelPlan::kGroundRight - 0.6f) {
            knots.push_back(Smooth(x, height(x) + (k == 0 ? 0 : rng.Range(-0.08f, 0.08f))));
        }
    }
    knots.push_back(Smooth(LevelPlan::kGroundRight, height(LevelPlan::kGroundRight) + rng.Range(-0.1f, 0.1f)));
    return knots;
}

/// A hook (or two, or two hidden in a ghostly mist) hangs over the sleeping cat and takes the first line it meets:
/// a decoy above the cat is hauled off in its place. The cat sleeps in a hollow, on a knoll or on rolling ground,
/// and the decoy floats over it, arches from slope to slope or is a short stick.
LevelPlan HookDecoy(const Order& order, Rng& rng) {
    LevelPlan plan(order.world,
                   "a hook hangs over the sleeping cat and takes the first line it meets; a decoy above "
                   "the cat is hauled off in its place.");
    float d = order.difficulty;
    float catX = rng.Range(-2.4f, 3.2f);
    int shape = rng.Int(0, 2);
    float catY;
    if (shape == 2) {
        plan.ground = RollingGround(rng.Range(-4.6f, -3.6f), rng, 0.2f);
        catY = plan.SurfaceAt(catX);
    } else {
        float depth = shape == 0 ? rng.Range(1.0f, 1.8f) : -rng.Range(0.8f, 1.5f);
        float base = shape == 0 ? rng.Range(-3.4f, -2.6f) : rng.Range(-5.0f, -4.4f);
        plan.ground = Hollow(catX, base, depth, rng.Range(2.8f, 4.0f), rng);
        catY = base - depth;
    }
    plan.Cat({catX, catY});

    bool ghost = order.world == World::Normal && d > 0.5f && rng.Chance(0.6f);
    bool two = ghost || (d > 0.4f && rng.Chance(0.5f));
    float top = rng.Range(2.6f, 3.4f);
    float shift = rng.Range(-0.15f, 0.15f);
    std::vector<float> hooks;
    if (two) {
        float spread = rng.Range(0.4f, 0.55f);
        bool leftHigh = rng.Chance(0.5f);
        plan.Place("templates/hazards/hook", {catX + shift - spread, top + (leftHigh ? 0.4f : 0)});
        plan.Place("templates/hazards/hook", {catX + shift + spread, top + (leftHigh ? 0 : 0.4f)});
        if (ghost) {
            plan.Place("templates/hazards/ghost_area", {catX + shift, top + rng.Range(0.3f, 0.5f)})
                .Set("GhostAreaController", {{"radius", std::round(rng.Range(1.5f, 1.8f) * 100) / 100}});
        }
    } else {
        plan.Place("templates/hazards/hook", {catX + shift, top});
    }
    plan.survivalTime = 7 + rng.Int(0, 2) + (two ? 1 : 0);

    int decoy = rng.Int(0, shape == 0 ? 2 : 1);
    float middle = catX + shift * 0.5f;
    if (decoy == 2) {
        // An arch from slope to slope over the cat.
        float half = rng.Range(1.4f, 1.7f) + (two ? 0.2f : 0);
        float rise = rng.Range(1.7f, 2.2f);
        auto foot = [&](float x) { return Vec2{x, plan.SurfaceAt(x) + 0.2f}; };
        plan.hint = {foot(middle - half),
                     {middle - half * 0.7f, catY + rise * 0.75f},
                     {middle, catY + rise},
                     {middle + half * 0.7f, catY + rise * 0.75f},
                     foot(middle + half)};
    } else if (decoy == 1 && !two) {
        // A short stick high over the cat.
        float half = rng.Range(0.9f, 1.1f);
        float y = catY + rng.Range(2.4f, 3.0f);
        plan.hint = {{middle - half, y - 0.2f}, {middle, y}, {middle + half, y - 0.2f}};
    } else {
        // A floating arch over the cat.
        float half = rng.Range(1.1f, 1.3f) + (two ? 0.3f : 0);
        float y = catY + rng.Range(2.4f, 3.0f);
        float sag = rng.Range(0.35f, 0.55f);
        plan.hint = {{middle - half, y - sag},
                     {middle - half / 2, y - sag * 0.25f},
                     {middle, y},
                     {middle + half / 2, y - sag * 0.25f},
                     {middle + half, y - sag}};
    }
    return plan;
}

/// Piranhas in a pool and an eel in the cliff beyond its bank, both after the cat on the ledge across the water,
/// with a pond past the ledge. One stroke does both: a wall on the bank before the eel that bends into a lid over
/// the water, its end tucked into the slot under the cat's ledge. Late on a second eel waits higher in the cliff.
LevelPlan PoolAndEel(const Order& order, Rng& rng) {
    LevelPlan plan(order.world,
                   "piranhas in the pool and an eel in the cliff beyond it, both after the cat on the "
                   "ledge; a wall before the eel that bends into a lid over the water does both.");
    Facing mirror{rng.Side()};
    float d = order.difficulty;
    float rim = rng.Range(-4.3f, -3.8f);
    float pondFar = rng.Range(4.8f, 5.2f);
    float pondEdge = pondFar - rng.Range(1.1f, 1.4f);
    float lip = pondEdge - rng.Range(1.6f, 2.0f);  // the ledge's wall over the slot
    constexpr float kSlot = 0.45f;
    float right = lip - 0.15f;
    float width = rng.Range(2.4f, 2.8f + 0.4f * d);
    float left = right - width;
    float catX = lip + rng.Range(0.05f, 0.2f);
    float cliff = rng.Range(std::max(-4.4f, catX - 5.7f), std::min(-3.4f, left - 1.75f));
    float cliffTop = rim + rng.Range(3.6f, 4.5f);
    float wall = left - rng.Range(0.4f, 0.55f);
    float farTop = rim + rng.Range(1.2f, 2.0f);
    plan.ground =
        mirror.Ground({Smooth(LevelPlan::kGroundLeft, cliffTop + rng.Range(0, 0.3f)), Corner(cliff - 0.5f, cliffTop),
                       Corner(cliff, cliffTop), Corner(cliff, rim), Corner(left, rim), Corner(left, rim - kPoolDepth),
                       Corner(right, rim - kPoolDepth), Corner(right, rim), Corner(lip + kSlot, rim),
                       Corner(lip + kSlot, rim + 0.26f), Corner(lip, rim + 0.28f), Corner(lip, rim + 0.5f),
                       Corner(pondEdge, rim + 0.5f), Corner(pondEdge, kPondFloor), Corner(pondFar, kPondFloor),
                       Corner(pondFar, farTop), Smooth(LevelPlan::kGroundRight, farTop)});
    Water(plan, mirror, "Pond", pondEdge, pondFar, kPondFloor, kPondWater);
    Vec2 cat{catX, rim + 0.5f};
    plan.Cat(mirror(cat));
    PiranhaPool(plan, mirror, left, right, rim, std::max(left + 0.4f, right - rng.Range(1.2f, 1.6f)), Fish(order, rng),
                FishDelay(order, rng), rng);
    float hole = rim + rng.Range(0.8f, 1.2f);
    Eel(plan, mirror, {cliff, hole});
    float highest = hole;
    if (d > 0.75f && rng.Chance(0.4f)) {
        highest = hole + rng.Range(0.8f, 1.0f);
        Eel(plan, mirror, {cliff, highest});
    }
    plan.survivalTime = Countdown(order, rng);

    float from = cliff + 0.8f;
    float path = highest + (cat.y - highest) * (wall - from) / (cat.x - from);
    float wallTop = std::max(rim + rng.Range(1.5f, 1.8f), path + 0.5f);
    plan.hint = mirror.Line({{wall, wallTop}, {wall, rim + kAbove}, {lip + 0.35f, rim + kAbove}});
    return plan;
}

}  // namespace

std::vector<Family> WaterFamilies() {
    return {
        {"piranha_lid", "lid the piranhas' pool", {World::Water}, 0, PiranhaLid},
        {"eel_tent", "turn the eel back with a tent", {World::Water}, 0, EelTent},
        {"hook_decoy", "give the hook a decoy", {World::Water, World::Normal}, 0, HookDecoy},
        {"eel_and_hook", "block the eel clear of the hook's drop", {World::Water}, 0.3f, EelAndHook},
        {"pool_and_eel", "lid the pool and wall off the eel in one stroke", {World::Water}, 0.5f, PoolAndEel},
    };
}

}  // namespace lv::levels::maker

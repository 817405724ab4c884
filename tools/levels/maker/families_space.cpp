// Families of the space hazards: black holes that pull the cat away, meteors flung at it and the masked man who
// takes the cage that kept it safe. Each family designs its level with the danger on the right and mirrors it at
// random, so the danger comes from either side.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "family.h"
#include "shapes.h"

namespace lv::levels::maker {

namespace {

using eng::Vec2;

/// How high above a surface the solution line's points keep, so that none of them is drawn inside ground.
constexpr float kAbove = 0.15f;

/// Knots that roll gently from `from` to `to` around heights that run from `fromY` to `toY`, leaving out the ends.
void Roll(std::vector<Knot>& knots, float from, float to, float fromY, float toY, Rng& rng, float roll = 0.1f) {
    float span = to - from;
    int steps = std::max(1, static_cast<int>(span / 1.8f));
    for (int i = 1; i < steps; ++i) {
        float t = (static_cast<float>(i) + rng.Range(-0.2f, 0.2f)) / static_cast<float>(steps);
        knots.push_back(Smooth(from + span * t, fromY + (toY - fromY) * t + rng.Range(-roll, roll)));
    }
}

/// The ground's end at a cliff's `edge`, falling from `y0` to the right: into a chasm in space, to a lower meadow
/// elsewhere.
void CliffEdge(LevelPlan& plan, float edge, float y0, Rng& rng) {
    auto& g = plan.ground;
    g.push_back(Smooth(edge - 0.9f, y0));
    g.push_back(Corner(edge - 0.15f, y0 - 0.02f));
    g.push_back(Corner(edge + 0.2f, y0 - 0.4f));
    if (plan.world == World::Space) {
        g.push_back(Smooth(edge + 0.45f, y0 - 2.6f));
        g.push_back(Corner(edge + 0.6f, -11));
        g.push_back(Smooth(LevelPlan::kGroundRight, -11.2f));
        return;
    }
    float below = y0 - rng.Range(1.9f, 2.6f);
    g.push_back(Corner(edge + 0.35f, below + 0.3f));
    g.push_back(Smooth(edge + 0.75f, below));
    Roll(g, edge + 0.75f, LevelPlan::kGroundRight, below, below + 0.2f, rng, 0.06f);
    g.push_back(Smooth(LevelPlan::kGroundRight, below + rng.Range(0.1f, 0.4f)));
}

/// Turns the whole level over left to right, so that its danger comes from the other side.
void Mirror(LevelPlan& plan) {
    auto flip = [](Vec2 at) { return Vec2{-at.x, at.y}; };
    for (auto& knot : plan.ground) {
        knot.at = flip(knot.at);
    }
    std::reverse(plan.ground.begin(), plan.ground.end());
    for (auto& rock : plan.rocks) {
        for (auto& knot : rock) {
            knot.at = flip(knot.at);
        }
        std::reverse(rock.begin(), rock.end());
    }
    for (auto& object : plan.objects) {
        object.at = flip(object.at);
        if (object.rotation != 0) {
            object.rotation = 180 - object.rotation;
        }
    }
    for (auto& point : plan.hint) {
        point = flip(point);
    }
}

/// A line from the ground at `back` over a cat at `middle` down to the ground at `front`, its crown `height`
/// above the cat's ground.
std::vector<Vec2> Hood(const LevelPlan& plan, float back, float middle, float front, float height) {
    float ground = plan.SurfaceAt(middle);
    float shoulder = ground + height * 0.68f;
    float lean = 0.18f * (front > back ? 1.f : -1.f);
    return {{back, plan.SurfaceAt(back) + kAbove},
            {back + lean, shoulder},
            {middle, ground + height},
            {front - lean, shoulder},
            {front, plan.SurfaceAt(front) + kAbove}};
}

/// A black hole, its reach left as the template has it.
Placement& BlackHole(LevelPlan& plan, Vec2 at) {
    return plan.Place("templates/forces/black_hole", at);
}

// Meteors: a meteor is thrown along its own right with an impulse of 6 on a mass of 1.5, and falls at 0.6 of the
// world's gravity.
constexpr float kMeteorSpeed = 4;
constexpr float kMeteorGravity = 0.6f * 9.81f;

/// The turn, in degrees, that sends a meteor from `from` through `to` on the flatter of the two paths that reach
/// it; none when `to` is out of reach.
std::optional<float> Aim(Vec2 from, Vec2 to) {
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    float across = std::abs(dx);
    float v2 = kMeteorSpeed * kMeteorSpeed;
    float disc = v2 * v2 - kMeteorGravity * (kMeteorGravity * across * across + 2 * dy * v2);
    if (disc < 0 || across < 0.5f) {
        return std::nullopt;
    }
    float elevation = std::atan((v2 - std::sqrt(disc)) / (kMeteorGravity * across));
    float degrees = elevation * 180 / std::numbers::pi_v<float>;
    return dx < 0 ? 180 - degrees : degrees;
}

/// The height of a meteor's path from `from`, turned by `degrees`, where it crosses `x`.
float PathAt(Vec2 from, float degrees, float x) {
    float angle = degrees * std::numbers::pi_v<float> / 180;
    float vx = kMeteorSpeed * std::cos(angle);
    float t = (x - from.x) / vx;
    return from.y + kMeteorSpeed * std::sin(angle) * t - kMeteorGravity * t * t / 2;
}

/// A meteor at `from` aimed at `to`.
void Meteor(LevelPlan& plan, Vec2 from, float degrees) {
    plan.Place("templates/objects/meteor", from).rotation = degrees;
}

int Countdown(const Order& order, Rng& rng, int least) {
    return least + rng.Int(0, 1) + static_cast<int>(3 * order.difficulty);
}

/// A black hole beside the cat pulls it off the ground; a hood from the ground behind it to the ground in front
/// holds it back. In Space the ground often ends in a cliff under the hole.
LevelPlan BlackHoleHood(const Order& order, Rng& rng) {
    LevelPlan plan(order.world,
                   "a black hole beside the cat pulls it off the ground; a hood from the ground behind "
                   "the cat to the ground in front holds it back.");
    bool cliff = rng.Chance(order.world == World::Space ? 0.6f : 0.3f);
    bool pair = order.difficulty > 0.5f && rng.Chance(0.7f);
    float y0 = rng.Range(-4.6f, -3.0f);
    float reach = rng.Range(2.7f, 3.3f) - 0.3f * order.difficulty;
    // Over a cliff the hole may hang level with the cat's ground or below it; over open ground it hangs clear.
    float lift = cliff ? rng.Range(-0.3f, 2.3f) : rng.Range(1.0f, 2.3f);
    float cat = rng.Range(pair ? -1.2f : -2.2f, 0.4f);
    cat = std::min(cat, 3.9f - reach);
    float front = cat + rng.Range(1.2f, 1.35f);
    if (cliff) {
        float edge = front + rng.Range(0.25f, 0.55f);
        float tilt = rng.Range(-0.25f, 0.25f);
        plan.ground.push_back(Smooth(LevelPlan::kGroundLeft, y0 + tilt + rng.Range(0, 0.3f)));
        Roll(plan.ground, LevelPlan::kGroundLeft, edge - 0.9f, y0 + tilt, y0, rng, 0.08f);
        CliffEdge(plan, edge, y0, rng);
    } else {
        float slope = rng.Range(-0.12f, 0.12f);  // per unit, rising towards the hole when above zero
        plan.ground.push_back(Smooth(LevelPlan::kGroundLeft, y0 + slope * (LevelPlan::kGroundLeft - cat)));
        Roll(plan.ground, LevelPlan::kGroundLeft, LevelPlan::kGroundRight, y0 + slope * (LevelPlan::kGroundLeft - cat),
             y0 + slope * (LevelPlan::kGroundRight - cat), rng, 0.08f);
        plan.ground.push_back(Smooth(LevelPlan::kGroundRight, y0 + slope * (LevelPlan::kGroundRight - cat)));
    }
    float ground = plan.SurfaceAt(cat);
    plan.Cat({cat, ground});
    float back = cat - rng.Range(1.2f, 1.35f);
    float middle = cat;
    if (pair) {
        float second = cat - rng.Range(1.3f, 1.5f);
        plan.Cat({second, plan.SurfaceAt(second)}, "Cat2");
        back = second - rng.Range(1.2f, 1.35f);
        middle = (cat + second) / 2;
    }
    BlackHole(plan, {cat + reach, ground + lift});
    plan.survivalTime = Countdown(order, rng, 5);
    plan.hint = Hood(plan, back, middle, front, rng.Range(2.1f, 2.35f) + (pair ? 0.15f : 0.f));
    if (rng.Chance(0.5f)) {
        Mirror(plan);
    }
    return plan;
}

/// A black hole hangs low between two cats that lie too far apart for one hood; a cap over the hole, down to the
/// ground on both sides, takes their weight from either side and holds them both.
LevelPlan BlackHoleCap(const Order& order, Rng& rng) {
    LevelPlan plan(order.world,
                   "a black hole hangs low between two cats too far apart for one hood; cap the hole "
                   "down to the ground on both sides and they hold it still.");
    float hole = rng.Range(-1.0f, 1.0f);
    float y0 = rng.Range(-4.6f, -3.2f);
    // Under the hole the ground is flat, sinks into a hollow or steps up from one cat's side to the other's.
    int kind = rng.Int(0, 2);
    float hollow = kind == 1 ? rng.Range(0.3f, 0.5f + 0.3f * order.difficulty) : rng.Range(0.f, 0.1f);
    float step = kind == 2 ? rng.Range(0.5f, 0.9f) : 0.f;
    float left = std::max(hole - rng.Range(2.3f, 3.1f), -4.3f);
    float right = std::min(hole + rng.Range(2.3f, 3.1f), 4.3f);
    plan.ground.push_back(Smooth(LevelPlan::kGroundLeft, y0 + rng.Range(0.2f, 0.6f)));
    plan.ground.push_back(Smooth((LevelPlan::kGroundLeft + left) / 2, y0 + rng.Range(0.05f, 0.25f)));
    plan.ground.push_back(Smooth(left, y0 + rng.Range(-0.05f, 0.05f)));
    if (step > 0) {
        plan.ground.push_back(Smooth(hole - 0.45f, y0));
        plan.ground.push_back(Smooth(hole + 0.45f, y0 + step));
        y0 += step;
    } else {
        plan.ground.push_back(Smooth(hole - 1.2f, y0 - hollow * 0.7f));
        plan.ground.push_back(Smooth(hole, y0 - hollow));
        plan.ground.push_back(Smooth(hole + 1.2f, y0 - hollow * 0.7f));
    }
    plan.ground.push_back(Smooth(right, y0 + rng.Range(-0.05f, 0.05f)));
    plan.ground.push_back(Smooth((LevelPlan::kGroundRight + right) / 2, y0 + rng.Range(0.05f, 0.25f)));
    plan.ground.push_back(Smooth(LevelPlan::kGroundRight, y0 + rng.Range(0.2f, 0.6f)));
    plan.Cat({left, plan.SurfaceAt(left)});
    plan.Cat({right, plan.SurfaceAt(right)}, "Cat2");
    float floor = plan.SurfaceAt(hole) + step / 2;
    float lift = rng.Range(1.2f, 1.7f);
    BlackHole(plan, {hole, floor + lift});
    plan.survivalTime = Countdown(order, rng, 5);
    float half = rng.Range(1.35f, 1.5f);
    float crown = floor + lift + rng.Range(1.25f, 1.45f);
    float a = hole - half;
    float b = hole + half;
    plan.hint = {{a, plan.SurfaceAt(a) + kAbove},
                 {a + 0.1f, (plan.SurfaceAt(a) + crown) / 2 + 0.25f},
                 {hole, crown},
                 {b - 0.1f, (plan.SurfaceAt(b) + crown) / 2 + 0.25f},
                 {b, plan.SurfaceAt(b) + kAbove}};
    if (rng.Chance(0.5f)) {
        Mirror(plan);
    }
    return plan;
}

/// A black hole hangs right over the cat's pit; the pit's rims jut in as lips, and a lid across the mouth, under
/// the lips, keeps the cat in.
LevelPlan HoleOverPit(const Order& order, Rng& rng) {
    LevelPlan plan(order.world,
                   "a black hole hangs right over the cat's pit; a lid across the mouth, under the "
                   "lips, keeps the cat in.");
    bool pair = order.difficulty > 0.5f && rng.Chance(0.4f);
    float mouth = rng.Range(0.9f, 1.3f) + (pair ? 0.4f : 0.f);
    float centre = rng.Range(-2.3f, 2.3f);
    float leftLip = rng.Range(0.45f, 0.7f);
    float rightLip = rng.Range(0.45f, 0.7f);
    float rim = rng.Range(-3.3f, -2.3f);
    float leftRim = rim + rng.Range(-0.15f, 0.15f);
    float rightRim = rim + rng.Range(-0.15f, 0.15f);
    float floor = rim - rng.Range(2.75f, 3.2f);
    float a = centre - mouth;  // the lips' tips
    float b = centre + mouth;
    float wallA = a - leftLip;  // the walls under the lips
    float wallB = b + rightLip;
    auto& g = plan.ground;
    g.push_back(Smooth(LevelPlan::kGroundLeft, leftRim + rng.Range(0, 0.4f)));
    Roll(g, LevelPlan::kGroundLeft, wallA - 0.4f, leftRim + 0.1f, leftRim, rng);
    g.push_back(Smooth(wallA - 0.4f, leftRim));
    g.push_back(Corner(a - 0.25f, leftRim));
    g.push_back(Corner(a, leftRim - 0.12f));
    g.push_back(Corner(a - 0.15f, leftRim - 0.38f));
    g.push_back(Corner(wallA, leftRim - 0.5f));
    g.push_back(Corner(wallA - 0.05f, floor + 0.35f));
    g.push_back(Smooth(wallA + 0.35f, floor));
    g.push_back(Smooth(wallB - 0.35f, floor));
    g.push_back(Corner(wallB + 0.05f, floor + 0.35f));
    g.push_back(Corner(wallB, rightRim - 0.5f));
    g.push_back(Corner(b + 0.15f, rightRim - 0.38f));
    g.push_back(Corner(b, rightRim - 0.12f));
    g.push_back(Corner(b + 0.25f, rightRim));
    g.push_back(Smooth(wallB + 0.4f, rightRim));
    Roll(g, wallB + 0.4f, LevelPlan::kGroundRight, rightRim, rightRim + 0.1f, rng);
    g.push_back(Smooth(LevelPlan::kGroundRight, rightRim + rng.Range(0, 0.4f)));
    float room = (wallB - wallA) / 2 - 0.95f;  // how far a cat may lie from the pit's middle
    if (pair) {
        plan.Cat({centre - 0.68f, floor});
        plan.Cat({centre + 0.68f, floor}, "Cat2");
    } else {
        plan.Cat({centre + rng.Range(-room, room), floor});
    }
    // High enough to clear the rims, and near enough that its reach takes in the cat on the floor.
    BlackHole(plan, {centre + rng.Range(-0.5f, 0.5f) * order.difficulty, floor + rng.Range(4.0f, 4.7f)});
    plan.survivalTime = Countdown(order, rng, 5);
    // The lid keeps clear of the lips and the walls, or the stroke would run into rock, and of the sleeping cat's
    // body, which reaches 1.5 over the floor.
    float sag = rng.Range(0, 0.08f);
    plan.hint = {{wallA + 0.3f, leftRim - 0.85f},
                 {centre - mouth / 2, (2 * leftRim + rightRim) / 3 - 0.88f - sag},
                 {centre + mouth / 2, (leftRim + 2 * rightRim) / 3 - 0.88f - sag},
                 {wallB - 0.3f, rightRim - 0.85f}};
    return plan;
}

/// A meteor is flung at the cat when play starts: a dome over the cat on open ground, or a curtain from the lip of
/// the shelf the cat sleeps under down to the floor.
LevelPlan MeteorShield(const Order& order, Rng& rng) {
    bool cave = rng.Chance(0.4f);
    LevelPlan plan(order.world, cave ? "a meteor is flung into the mouth of the cat's cave; a curtain from the "
                                       "shelf's lip down to the floor closes it."
                                     : "a meteor is flung at the cat when play starts; a shield from the ground on "
                                       "its side over the cat's head stops it.");
    plan.survivalTime = Countdown(order, rng, 5);
    float y0 = rng.Range(-4.9f, -3.6f);
    if (cave) {
        float deep = rng.Range(2.6f, 3.2f);
        float lip = rng.Range(-0.6f, 1.2f);
        float wall = lip - deep;
        float high = rng.Range(1.75f, 2.05f);  // the shelf's underside over the floor
        float thick = rng.Range(0.4f, 0.6f);
        float roof = y0 + high;
        auto& g = plan.ground;
        float shelf = roof + thick;
        g.push_back(Smooth(LevelPlan::kGroundLeft, shelf + rng.Range(0.4f, 0.9f)));
        Roll(g, LevelPlan::kGroundLeft, lip - 0.9f, shelf + 0.35f, shelf + 0.1f, rng);
        g.push_back(Smooth(lip - 0.9f, shelf + 0.05f));
        g.push_back(Corner(lip - 0.2f, shelf));
        g.push_back(Corner(lip, shelf - thick * 0.45f));
        g.push_back(Corner(lip - 0.2f, roof));
        g.push_back(Smooth(wall + 0.6f, roof + 0.06f));
        g.push_back(Corner(wall + 0.1f, roof - 0.1f));
        g.push_back(Corner(wall, y0 + 0.3f));
        g.push_back(Smooth(wall + 0.4f, y0));
        Roll(g, wall + 0.4f, LevelPlan::kGroundRight, y0, y0 + rng.Range(0, 0.3f), rng, 0.06f);
        g.push_back(Smooth(LevelPlan::kGroundRight, y0 + rng.Range(0.1f, 0.5f)));
        float cat = lip - rng.Range(1.55f, deep - 0.8f);
        plan.Cat({cat, y0});
        // The meteor starts out in the open, near enough to reach the cat, and flies in under the lip.
        for (int tries = 0; tries < 30; ++tries) {
            Vec2 from{std::min(lip + rng.Range(1.0f, 2.6f), 3.9f), y0 + rng.Range(0.6f, 2.8f)};
            auto aim = Aim(from, {cat + 0.35f, y0 + 0.45f});
            bool underLip = aim && PathAt(from, *aim, lip) < roof - 0.35f && PathAt(from, *aim, lip) > y0 + 0.3f;
            if (underLip && PathAt(from, *aim, (from.x + lip) / 2) > y0 + 0.45f) {
                Meteor(plan, from, *aim);
                break;
            }
        }
        float curtain = lip + rng.Range(0.25f, 0.35f);
        plan.hint = {{lip - 0.85f, plan.SurfaceAt(lip - 0.85f) + kAbove},
                     {lip + 0.05f, shelf + 0.2f},
                     {curtain, roof - 0.25f},
                     {curtain + rng.Range(-0.05f, 0.05f), y0 + 0.9f},
                     {curtain - 0.05f, plan.SurfaceAt(curtain) + kAbove}};
    } else if (rng.Chance(0.4f)) {
        // The cat sleeps at the foot of a cliff, and a lean-to from the ground to the cliff's top shields it.
        plan.about =
            "a meteor is flung at the cat asleep under a cliff; lean a shield from the ground over the cat "
            "to the cliff's top.";
        float wall = rng.Range(-2.6f, -0.4f);
        float high = rng.Range(1.75f, 2.1f);
        float top = y0 + high;
        auto& g = plan.ground;
        g.push_back(Smooth(LevelPlan::kGroundLeft, top + rng.Range(0.1f, 0.5f)));
        Roll(g, LevelPlan::kGroundLeft, wall - 0.6f, top + 0.1f, top, rng, 0.06f);
        g.push_back(Smooth(wall - 0.6f, top));
        g.push_back(Corner(wall - 0.12f, top - 0.03f));
        g.push_back(Corner(wall + 0.05f, top - 0.3f));
        g.push_back(Corner(wall + 0.15f, y0 + 0.3f));
        g.push_back(Smooth(wall + 0.5f, y0));
        Roll(g, wall + 0.5f, LevelPlan::kGroundRight, y0, y0 + rng.Range(0, 0.3f), rng, 0.06f);
        g.push_back(Smooth(LevelPlan::kGroundRight, y0 + rng.Range(0.1f, 0.5f)));
        float cat = wall + 0.8f + rng.Range(0, 0.35f);
        float ground = plan.SurfaceAt(cat);
        plan.Cat({cat, ground});
        for (int tries = 0; tries < 12; ++tries) {
            Vec2 from{std::min(cat + rng.Range(2.8f, 4.8f), 3.9f), rng.Range(0.5f, 5.5f)};
            auto aim = Aim(from, {cat + 0.2f, ground + 0.55f});
            if (aim) {
                Meteor(plan, from, *aim);
                break;
            }
        }
        float foot = cat + rng.Range(1.25f, 1.4f);
        plan.hint = {{foot, plan.SurfaceAt(foot) + kAbove},
                     {foot - 0.15f, ground + 0.65f * (high + 0.3f)},
                     {cat + 0.45f, top + 0.25f},
                     {wall - 0.4f, plan.SurfaceAt(wall - 0.4f) + kAbove}};
    } else {
        plan.ground = RollingGround(y0, rng, 0.1f);
        bool both = order.difficulty > 0.5f && rng.Chance(0.5f);
        float cat = rng.Range(-2.0f, both ? 2.0f : 0.4f);
        float ground = plan.SurfaceAt(cat);
        plan.Cat({cat, ground});
        for (float side : {1.f, -1.f}) {
            if (side < 0 && !both) {
                break;
            }
            for (int tries = 0; tries < 12; ++tries) {
                Vec2 from{cat + side * rng.Range(2.8f, 4.6f), rng.Range(0.5f, 5.5f)};
                from.x = std::clamp(from.x, -3.9f, 3.9f);
                auto aim = Aim(from, {cat + side * 0.2f, ground + 0.55f});
                if (aim && std::abs(from.x - cat) > 2.4f) {
                    Meteor(plan, from, *aim);
                    break;
                }
            }
        }
        float height = rng.Range(2.1f, 2.35f);
        float near = cat + rng.Range(1.25f, 1.4f);
        float far = cat - rng.Range(1.25f, 1.4f);
        plan.hint = Hood(plan, far, cat, near, height);
    }
    if (rng.Chance(0.5f)) {
        Mirror(plan);
    }
    return plan;
}

/// How high a cover over the masked man's cage stands: the cage rises into his portal when he takes it, and a
/// cover in its way is thrown off.
float OverCage(Rng& rng) {
    return rng.Range(3.3f, 3.5f);
}

/// A cage keeps the cat from the danger, or the bees in their hive, until the masked man takes it away when play
/// starts: a tent over the cat's cage, a hood over it against a black hole, or a lid over the hive's.
LevelPlan MaskedCage(const Order& order, Rng& rng) {
    enum { kTent, kHood, kLid };
    int kind = rng.Int(0, 2);
    if (kind == kHood && order.world == World::Normal && order.difficulty < 0.45f) {
        kind = kTent;
    }
    LevelPlan plan(order.world, "");
    plan.survivalTime = Countdown(order, rng, 7);
    float y0 = rng.Range(-4.9f, -3.6f);
    if (kind == kHood) {
        plan.about =
            "the caged cat is safe from the black hole until the masked man takes the cage; a hood over the "
            "cage, from the ground behind it to the cliff's edge, holds it back.";
        float cat = rng.Range(-1.6f, 0.8f);
        float front = cat + rng.Range(1.3f, 1.4f);
        float edge = front + rng.Range(0.3f, 0.6f);
        plan.ground.push_back(Smooth(LevelPlan::kGroundLeft, y0 + rng.Range(0.2f, 0.6f)));
        Roll(plan.ground, LevelPlan::kGroundLeft, edge - 0.9f, y0 + 0.2f, y0, rng, 0.08f);
        CliffEdge(plan, edge, y0, rng);
        float ground = plan.SurfaceAt(cat);
        plan.Cat({cat, ground});
        plan.Place("templates/hazards/masked_man", {cat, ground});
        BlackHole(plan, {std::min(cat + rng.Range(2.8f, 3.3f), 3.9f), ground + rng.Range(1.2f, 2.2f)});
        plan.hint = Hood(plan, cat - rng.Range(1.45f, 1.55f), cat, front, OverCage(rng));
    } else if (kind == kTent) {
        plan.about =
            "the cat sleeps in a cage, but the masked man takes the cage away at play; pitch a tent over "
            "the cage, down to the ground on both sides.";
        plan.ground = RollingGround(y0, rng, 0.1f);
        float cat = rng.Range(-2.4f, 2.4f);
        float ground = plan.SurfaceAt(cat);
        plan.Cat({cat, ground});
        plan.Place("templates/hazards/masked_man", {cat, ground});
        int hives = order.difficulty > 0.5f && rng.Chance(0.6f) ? 2 : 1;
        float first = 0;
        for (int i = 0; i < hives; ++i) {
            float x = rng.Range(-3.8f, 3.8f);
            for (int tries = 0; tries < 8 && (std::abs(x - cat) < 1.6f || (i > 0 && std::abs(x - first) < 2.2f));
                 ++tries) {
                x = rng.Range(-3.8f, 3.8f);
            }
            first = x;
            int bees = 5 + static_cast<int>(order.difficulty * 3) + rng.Int(0, 1);
            plan.Hive({x, rng.Range(0.4f, 2.8f)}, bees, 0.75f - 0.3f * order.difficulty + rng.Range(-0.1f, 0.1f));
        }
        float half = rng.Range(1.4f, 1.5f);
        plan.hint = Hood(plan, cat - half, cat, cat + half, OverCage(rng));
    } else {
        plan.about =
            "the hive sits in a cage near two cats, but the masked man takes the cage away at play; lid the "
            "hive all the same.";
        plan.ground = RollingGround(y0, rng, 0.1f);
        // Two cats on one side, too far apart for one cover, so that the lid is the one short line that saves both.
        float hive = rng.Range(-3.4f, -2.0f);
        float ground = plan.SurfaceAt(hive);
        plan.Hive({hive, ground + 0.03f}, 8 + static_cast<int>(order.difficulty * 3), rng.Range(0.4f, 0.5f));
        plan.Place("templates/hazards/masked_man", {hive, ground + 0.03f});
        float near = hive + rng.Range(2.6f, 3.2f);
        float far = std::min(near + rng.Range(2.5f, 3.0f), 4.3f);
        plan.Cat({near, plan.SurfaceAt(near)});
        plan.Cat({far, plan.SurfaceAt(far)}, "Cat2");
        float half = rng.Range(1.42f, 1.55f);
        plan.hint = Hood(plan, hive - half, hive, hive + half, OverCage(rng));
    }
    if (rng.Chance(0.5f)) {
        Mirror(plan);
    }
    return plan;
}

}  // namespace

std::vector<Family> SpaceFamilies() {
    return {
        {"black_hole_hood",
         "hood the cat against a black hole",
         {World::Space, World::Normal},
         0.35f,
         BlackHoleHood,
         0},
        {"black_hole_cap", "cap a black hole between two cats", {World::Space, World::Normal}, 0.5f, BlackHoleCap, 0},
        {"hole_over_pit", "lid a pit under a black hole", {World::Space}, 0, HoleOverPit},
        {"meteor_shield", "shield the cat from a meteor", {World::Space, World::Normal}, 0.25f, MeteorShield, 0},
        {"masked_cage", "cover what the masked man uncovers", {World::Space, World::Normal}, 0, MaskedCage},
    };
}

}  // namespace lv::levels::maker

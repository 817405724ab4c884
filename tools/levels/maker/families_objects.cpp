// Families built around a level object or a trap that changes the level when play starts: a boulder that rolls, a
// plank that crumbles, glass that shatters, a platform that rides and a bank too slick to lie on.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "family.h"
#include "shapes.h"

namespace lv::levels::maker {

namespace {

using eng::Vec2;
using Json = nlohmann::ordered_json;

constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

/// Hives over the level, apart from one another; more bees and less time between them as the difficulty grows.
void HivesOver(LevelPlan& plan, const Order& order, Rng& rng, int count, float low, float high, float left = -3.6f,
               float right = 3.6f) {
    float lastX = 99;
    for (int i = 0; i < count; ++i) {
        // Each further hive at least 2.2 along from the last one, on whichever side has room.
        float before = std::max(0.f, lastX - 2.2f - left);
        float after = std::max(0.f, right - lastX - 2.2f);
        float x = rng.Range(left, right);
        if (i > 0 && before + after > 0) {
            float u = rng.Range(0, before + after);
            x = u < before ? left + u : lastX + 2.2f + (u - before);
        }
        lastX = x;
        float y = rng.Range(low, high);
        int bees = 4 + static_cast<int>(order.difficulty * 4) + rng.Int(0, 1);
        float delay = 0.95f - 0.4f * order.difficulty + rng.Range(-0.1f, 0.1f);
        plan.Hive({x, y}, bees, delay);
    }
}

/// A row of spikes on a floor from `left` to `right`.
void SpikeBed(LevelPlan& plan, float left, float right, float floor) {
    auto& spikes = plan.Place("templates/hazards/spikes", {(left + right) / 2, floor});
    spikes.scale = Vec2{(right - left) / 2, 1.2f};
}

/// A pool of water or lava that fills a pit's floor from `left` to `right`, `depth` deep.
void Pool(LevelPlan& plan, bool lava, float left, float right, float floor, float depth) {
    float sy = depth / 1.2f;
    auto& pool = plan.Place(lava ? "templates/hazards/lava" : "templates/hazards/water",
                            {(left + right) / 2, floor + 0.6f * sy});
    pool.name = lava ? "Lava" : "Pool";
    pool.scale = Vec2{(right - left) / 3, sy};
}

/// The pit's danger in each world: spikes on its floor, or a pool of water or lava in it.
void PitDanger(LevelPlan& plan, float left, float right, float floor, float rim) {
    switch (plan.world) {
        case World::Water:
            Pool(plan, false, left, right, floor, std::min(1.2f, rim - floor - 0.35f));
            break;
        case World::Jungle:
            Pool(plan, true, left, right, floor, std::min(1.2f, rim - floor - 0.35f));
            break;
        default:
            SpikeBed(plan, left + 0.05f, right - 0.05f, floor);
            break;
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The boulder.

/// A boulder waits on a ledge above the cat and rolls at it when play starts. Early on the slope runs down to the
/// cat and a post with a foot on the ledge stops the boulder where it lies; later the cat sleeps in a hollow at
/// the foot, the bees come too, and a lid over the hollow must carry the boulder across.
LevelPlan PropBoulder(const Order& order, Rng& rng) {
    Facing f{rng.Side()};
    bool hollow = order.difficulty > 0.2f && rng.Chance(0.5f + 0.4f * order.difficulty);
    LevelPlan plan(order.world, hollow ? "a boulder rolls down at the cat asleep in the hollow, and bees come; a lid "
                                         "over the hollow keeps them out and carries the boulder across."
                                       : "a boulder rolls off its ledge at the cat below; stand a post in its way.");
    float ledgeY = rng.Range(-0.6f, 1.2f);
    float lipX = rng.Range(-3.1f, -2.3f);
    float boulderX = std::max(-4.2f, lipX - rng.Range(1.0f, 1.6f));
    float force = rng.Range(1.5f, 2.0f + 1.0f * order.difficulty);
    std::vector<Knot> ground{Corner(LevelPlan::kGroundLeft, ledgeY), Corner(lipX, ledgeY)};
    if (!hollow) {
        float footX = lipX + rng.Range(1.9f, 3.6f);
        float bottom = std::max(-6.2f, ledgeY - rng.Range(3.8f, 5.0f));
        float drop = ledgeY - bottom;
        float farY = bottom + rng.Range(-0.1f, 0.3f);
        ground.push_back(Smooth(lipX + 0.4f, ledgeY - 0.3f));
        ground.push_back(Smooth(lipX + (footX - lipX) * 0.45f, ledgeY - drop * rng.Range(0.45f, 0.6f)));
        ground.push_back(Smooth(footX - 0.6f, bottom + 0.25f));
        ground.push_back(Smooth(footX + 0.4f, bottom));
        ground.push_back(Smooth(footX + 2.0f, bottom + rng.Range(-0.05f, 0.05f)));
        ground.push_back(Smooth(LevelPlan::kGroundRight, farY));
        plan.ground = f.Ground(ground);
        float catX = std::min(4.2f, footX + rng.Range(0.9f, 1.9f));
        plan.Cat(f.P(catX, plan.SurfaceAt(f.X(catX))));
        // A post just ahead of the boulder with a foot along the ledge to its lip: the foot keeps it standing.
        float postX = boulderX + 0.8f;
        float postTop = ledgeY + rng.Range(1.0f, 1.3f);
        plan.hint = f.Line({{postX, postTop}, {postX, ledgeY + 0.12f}, {lipX - 0.1f, ledgeY + 0.12f}});
        plan.survivalTime = 6 + rng.Int(0, 1) + static_cast<int>(2 * order.difficulty);
    } else {
        // Late on a second boulder waits on a ledge across the hollow, and both roll onto the lid.
        bool both = order.difficulty > 0.55f && rng.Chance(0.4f);
        if (both) {
            lipX = rng.Range(-3.4f, -3.0f);
            boulderX = std::max(-4.2f, lipX - rng.Range(0.9f, 1.2f));
            ground[1] = Corner(lipX, ledgeY);
        }
        float width = rng.Range(1.9f, 2.2f + 0.5f * order.difficulty);
        float rimL = std::max(-5.6f, ledgeY - rng.Range(2.6f, 3.4f));
        rimL = std::max(rimL, -4.0f);
        float leftEdge = lipX + (both ? rng.Range(1.7f, 2.0f) : rng.Range(2.0f, 2.6f));
        if (both) {
            width = std::min(width, 2.3f);
        }
        float rightEdge = leftEdge + width;
        float rimR = rimL + rng.Range(-0.2f, 0.3f);
        float floor = std::min(rimL, rimR) - rng.Range(1.6f, 2.1f);
        float drop = ledgeY - rimL;
        ground.push_back(Smooth(lipX + 0.4f, ledgeY - 0.3f));
        ground.push_back(Smooth((lipX + leftEdge) / 2, ledgeY - drop * 0.7f));
        ground.push_back(Smooth(leftEdge - 0.45f, rimL + 0.08f));
        ground.push_back(Corner(leftEdge - 0.1f, rimL));
        ground.push_back(Corner(leftEdge, rimL - 0.12f));
        ground.push_back(Corner(leftEdge + 0.05f, floor + 0.3f));
        ground.push_back(Smooth(leftEdge + 0.35f, floor));
        ground.push_back(Smooth(rightEdge - 0.35f, floor));
        ground.push_back(Corner(rightEdge - 0.05f, floor + 0.3f));
        ground.push_back(Corner(rightEdge, rimR - 0.12f));
        ground.push_back(Corner(rightEdge + 0.1f, rimR));
        float otherLip = std::min(3.4f, rightEdge + rng.Range(1.7f, 2.0f));
        float otherLedge = ledgeY + rng.Range(-0.4f, 0.4f);
        if (both) {
            float otherDrop = otherLedge - rimR;
            ground.push_back(Smooth(rightEdge + 0.45f, rimR + 0.08f));
            ground.push_back(Smooth((rightEdge + otherLip) / 2, otherLedge - otherDrop * 0.7f));
            ground.push_back(Smooth(otherLip - 0.4f, otherLedge - 0.3f));
            ground.push_back(Corner(otherLip, otherLedge));
            ground.push_back(Corner(LevelPlan::kGroundRight, otherLedge));
        } else {
            ground.push_back(Smooth(rightEdge + 0.6f, rimR + 0.05f));
            float rise = rng.Range(0.3f, 1.6f);
            if (rightEdge + 2.0f < LevelPlan::kGroundRight) {
                ground.push_back(Smooth(rightEdge + 2.0f, rimR + rise * 0.5f));
            }
            ground.push_back(Smooth(LevelPlan::kGroundRight, rimR + rise));
        }
        plan.ground = f.Ground(ground);
        if (both) {
            float otherX = std::min(4.2f, otherLip + rng.Range(0.9f, 1.2f));
            float otherForce = rng.Range(1.5f, 2.0f + 1.0f * order.difficulty);
            auto& other = plan.Place("templates/objects/boulder", f.P(otherX, otherLedge + 0.6f));
            other.name = "Boulder2";
            other.Set("OnGameStartGravityEnabler",
                      {{"force", std::round(otherForce * 10) / 10}, {"forceDirection", {-f.side, 0}}});
            plan.about =
                "boulders roll down both sides at the cat asleep in the hollow; a lid over the hollow "
                "carries them over it.";
        }
        float centre = (leftEdge + rightEdge) / 2;
        plan.Cat(f.P(centre + rng.Range(-0.15f, 0.15f) * (width - 1.5f), floor));
        {
            int bees = 4 + static_cast<int>(order.difficulty * 4) + rng.Int(0, 1);
            float delay = 0.9f - 0.35f * order.difficulty + rng.Range(-0.1f, 0.1f);
            float hiveX = centre + rng.Range(-0.8f, 1.2f);
            plan.Hive(f.P(hiveX, rng.Range(1.6f, 3.6f)), bees, delay);
        }
        // A lid from the slope across the hollow to the far rim: the boulder rolls onto it and over.
        float startX = leftEdge - 0.7f;
        float startY = plan.SurfaceAt(f.X(startX)) + 0.2f;
        float endX = rightEdge + (both ? 0.7f : 0.55f);
        plan.hint = f.Line({{startX, startY},
                            {centre, (rimL + rimR) / 2 + 0.25f + rng.Range(0, 0.1f)},
                            {endX, plan.SurfaceAt(f.X(endX)) + 0.2f}});
        plan.survivalTime = 7 + rng.Int(0, 1) + static_cast<int>(2 * order.difficulty);
    }
    // The boulder is written before the cat, as the hand-made levels have it.
    Placement boulder;
    boulder.templateKey = "templates/objects/boulder";
    boulder.at = f.P(boulderX, ledgeY + 0.6f);
    boulder.Set("OnGameStartGravityEnabler", {{"force", std::round(force * 10) / 10}, {"forceDirection", {f.side, 0}}});
    plan.objects.insert(plan.objects.begin(), std::move(boulder));
    return plan;
}

// ---------------------------------------------------------------------------------------------------------------
// The crumbling plank.

/// The cat naps on a cracked plank over a pit that crumbles at play. Either the pit has a shelf under each lip and
/// a line across the shelves catches the cat, or the plank juts from a cliff with a notch under it and the line runs
/// from the notch down to the ground past the danger.
LevelPlan CrumbleBridge(const Order& order, Rng& rng) {
    Facing f{rng.Side()};
    bool cliff = rng.Chance(0.3f + 0.3f * order.difficulty);
    LevelPlan plan(order.world, cliff ? "the cat naps on a cracked plank at the cliff's edge; it crumbles at play. "
                                        "A line from the notch in the cliff to the far side catches the cat."
                                      : "the cat naps on a cracked plank over the pit; it crumbles at play. A line "
                                        "across the shelves under the lips catches the cat.");
    bool lava = order.world == World::Jungle;
    if (!cliff) {
        // Late on the pit may be twice as wide, with two planks and two cats, and a pillar under the middle.
        bool twin = order.difficulty > 0.5f && rng.Chance(0.45f);
        int planks = twin ? 2 : 1;
        float centre = twin ? rng.Range(-0.9f, 0.9f) : rng.Range(-2.0f, 2.0f);
        float scale = twin ? 1.f : rng.Range(1.0f, 1.05f + 0.35f * order.difficulty);
        float plankW = 2.12f * scale;
        float gap = plankW * static_cast<float>(planks) + 0.16f + (twin ? 0.04f : 0.f);
        float rim = rng.Range(-4.4f, -2.8f);
        float shelfL = rng.Range(0.3f, 0.5f);
        float shelfR = rng.Range(0.3f, 0.5f);
        float depthL = rng.Range(0.75f, 1.0f);
        float depthR = depthL + rng.Range(-0.25f, 0.25f) * order.difficulty;
        float depthM = (depthL + depthR) / 2 + rng.Range(0.0f, 0.1f);
        float l = centre - gap / 2;
        float r = centre + gap / 2;
        float floor = rim - std::max(depthL, depthR) - rng.Range(1.6f, 2.2f);
        plan.ground = {Smooth(LevelPlan::kGroundLeft, rim + rng.Range(0.1f, 0.5f))};
        if (l - 1.2f > -4.4f) {
            plan.ground.push_back(Smooth((LevelPlan::kGroundLeft + l) / 2, rim + rng.Range(0, 0.2f)));
        }
        plan.ground.push_back(Smooth(l - 0.7f, rim));
        plan.ground.push_back(Corner(l, rim));
        plan.ground.push_back(Corner(l + 0.05f, rim - depthL));
        plan.ground.push_back(Corner(l + shelfL, rim - depthL - 0.05f));
        plan.ground.push_back(Corner(l + shelfL, floor));
        constexpr float kPillar = 0.25f;  // half the middle pillar's width
        if (twin) {
            plan.ground.push_back(Corner(centre - kPillar, floor));
            plan.ground.push_back(Corner(centre - kPillar, rim - depthM));
            plan.ground.push_back(Corner(centre + kPillar, rim - depthM));
            plan.ground.push_back(Corner(centre + kPillar, floor));
        }
        plan.ground.push_back(Corner(r - shelfR, floor));
        plan.ground.push_back(Corner(r - shelfR, rim - depthR - 0.05f));
        plan.ground.push_back(Corner(r - 0.05f, rim - depthR));
        plan.ground.push_back(Corner(r, rim));
        plan.ground.push_back(Smooth(r + 0.7f, rim));
        if (r + 1.2f < 4.4f) {
            plan.ground.push_back(Smooth((LevelPlan::kGroundRight + r) / 2, rim + rng.Range(0, 0.2f)));
        }
        plan.ground.push_back(Smooth(LevelPlan::kGroundRight, rim + rng.Range(0.1f, 0.5f)));
        std::vector<std::pair<float, float>> beds;
        if (twin) {
            beds = {{l + shelfL, centre - kPillar}, {centre + kPillar, r - shelfR}};
        } else {
            beds = {{l + shelfL, r - shelfR}};
        }
        for (auto [from, to] : beds) {
            if (lava) {
                Pool(plan, true, from, to, floor, std::min(1.2f, rim - std::max(depthL, depthR) - floor - 0.5f));
            } else {
                SpikeBed(plan, from + 0.02f, to - 0.02f, floor);
            }
        }
        for (int i = 0; i < planks; ++i) {
            float middle = twin ? centre + (static_cast<float>(i) - 0.5f) * (plankW + 0.04f) : centre;
            auto& plank = plan.Place("templates/lifecycle/crumbly_plank", {middle, rim - 0.18f});
            if (scale > 1.01f) {
                plank.scale = Vec2{scale, 1};
            }
            if (twin) {
                plank.name = "Plank" + std::to_string(i + 1);
            }
        }
        for (int i = 0; i < planks; ++i) {
            float middle = twin ? centre + (static_cast<float>(i) - 0.5f) * (plankW + 0.04f) : centre;
            float room = twin ? plankW : gap;
            plan.Cat({middle + rng.Range(-0.2f, 0.2f) * (room - 1.4f), rim}, twin ? "Cat" + std::to_string(i + 1) : "");
        }
        plan.hint = {{l + 0.15f, rim - depthL + 0.18f},
                     {centre, rim - (twin ? depthM : (depthL + depthR) / 2) + (twin ? 0.18f : 0.14f)},
                     {r - 0.15f, rim - depthR + 0.18f}};
        if (twin) {
            plan.about =
                "two cats nap on cracked planks over the pit; they crumble at play. One line across the "
                "shelves under the lips and the pillar between catches both.";
        }
        plan.survivalTime = 6 + rng.Int(0, 1) + static_cast<int>(2 * order.difficulty);
    } else {
        // Designed with the cliff on the left.
        float top = rng.Range(-1.8f, -0.4f);
        float cliffX = rng.Range(-3.6f, -2.6f);
        float notch = rng.Range(1.0f, 1.4f);
        float notchW = rng.Range(0.5f, 0.7f);
        float floor = top - notch - rng.Range(2.2f, 2.8f);
        float farX = cliffX + notchW + rng.Range(3.4f, 3.8f + 0.8f * order.difficulty);
        float farY = top - notch - rng.Range(0.5f, 1.0f);
        farY = std::max(farY, floor + 1.5f);
        std::vector<Knot> ground{Corner(LevelPlan::kGroundLeft, top),
                                 Corner(cliffX, top),
                                 Corner(cliffX, top - notch),
                                 Corner(cliffX + notchW, top - notch),
                                 Corner(cliffX + notchW, floor),
                                 Corner(farX, floor),
                                 Corner(farX, farY),
                                 Smooth(farX + 0.6f, farY + 0.05f)};
        float rise = rng.Range(0.4f, 1.4f);
        if (farX + 2.0f < LevelPlan::kGroundRight) {
            ground.push_back(Smooth(farX + 1.8f, farY + rise * 0.5f));
        }
        ground.push_back(Smooth(LevelPlan::kGroundRight, farY + rise));
        plan.ground = f.Ground(ground);
        float a = f.X(cliffX + notchW);
        float b = f.X(farX);
        if (lava) {
            Pool(plan, true, std::min(a, b), std::max(a, b), floor, std::min(1.2f, farY - floor - 0.3f));
        } else {
            SpikeBed(plan, std::min(a, b) + 0.02f, std::max(a, b) - 0.02f, floor);
        }
        plan.Place("templates/lifecycle/crumbly_plank", f.P(cliffX + 1.06f, top - 0.18f));
        float catX = cliffX + rng.Range(0.85f, 1.15f);
        plan.Cat(f.P(catX, top));
        float endX = farX + rng.Range(0.6f, 0.8f);
        plan.hint = f.Line({{cliffX + 0.25f, top - notch + 0.2f},
                            {(cliffX + farX) / 2 + 0.3f, (top - notch + farY) / 2 + 0.05f},
                            {endX, plan.SurfaceAt(f.X(endX)) + 0.2f}});
        plan.survivalTime = 7 + rng.Int(0, 1) + static_cast<int>(2 * order.difficulty);
    }
    return plan;
}

// ---------------------------------------------------------------------------------------------------------------
// The glass roof.

/// A stone pillar of the hut, `height` tall, standing on `ground`.
Json Pillar(std::string name, float x, float ground, float height) {
    constexpr float kSunk = 0.2f;  // how far the pillar stands in the ground, so that it never shows a gap
    float full = height + kSunk;
    float centre = ground - kSunk + full / 2;
    Json children = Json::array();
    int blocks = std::max(1, static_cast<int>(std::round(full)));
    float each = full / static_cast<float>(blocks);
    for (int i = 0; i < blocks; ++i) {
        float y = -full / 2 + each * (static_cast<float>(i) + 0.5f);
        children.push_back({{"name", "Block" + std::to_string(i + 1)},
                            {"position", {0, std::round(y * 100) / 100}},
                            {"scale", {0.6, std::round(each * 100) / 100}},
                            {"components", Json::array({{{"type", "SpriteRenderer"},
                                                         {"sprite", "art/lifecycle/pop-block"},
                                                         {"sortingLayer", "Objects"}}})}});
    }
    return {
        {"name", std::move(name)},
        {"layer", "Ground"},
        {"position", {std::round(x * 100) / 100, std::round(centre * 100) / 100}},
        {"components",
         Json::array({{{"type", "BoxCollider"}, {"size", {0.6, std::round(full * 100) / 100}}, {"friction", 0.8}}})},
        {"children", children}};
}

/// The cat sleeps in a stone hut whose roof is glass; the first bee shatters it. A lid laid over the glass breaks
/// it at the start and rests on the pillars as the roof. Later there may be two huts side by side under one lid.
LevelPlan GlassRoof(const Order& order, Rng& rng) {
    bool two = order.difficulty > 0.5f && rng.Chance(0.5f);
    LevelPlan plan(order.world, two ? "two cats sleep in stone huts with glass roofs, and the first bee shatters "
                                      "the glass. One lid over both roofs becomes the roof."
                                    : "the cat sleeps in a stone hut with a glass roof, and the first bee shatters "
                                      "it. A lid over the glass becomes the roof.");
    float groundY = rng.Range(-5.0f, -3.2f);
    int rooms = two ? 2 : 1;
    float room = rng.Range(1.7f, 2.0f + 0.3f * order.difficulty);
    float span = room + 0.6f;  // from one pillar's middle to the next
    float width = span * static_cast<float>(rooms);
    float left = rng.Range(-4.0f, 4.0f - width);
    float height = rng.Range(1.5f, 1.9f + 0.5f * order.difficulty);
    // The hut stands on a flat stretch; the ground rolls beside it.
    plan.ground = {Smooth(LevelPlan::kGroundLeft, groundY + rng.Range(-0.2f, 0.5f))};
    if (left - 1.0f > -4.0f) {
        plan.ground.push_back(Smooth((LevelPlan::kGroundLeft + left - 1.0f) / 2, groundY + rng.Range(0, 0.3f)));
    }
    plan.ground.push_back(Smooth(left - 1.0f, groundY));
    plan.ground.push_back(Smooth(left + width / 2, groundY));
    plan.ground.push_back(Smooth(left + width + 1.0f, groundY));
    if (left + width + 1.0f < 4.0f) {
        plan.ground.push_back(
            Smooth((LevelPlan::kGroundRight + left + width + 1.0f) / 2, groundY + rng.Range(0, 0.3f)));
    }
    plan.ground.push_back(Smooth(LevelPlan::kGroundRight, groundY + rng.Range(-0.2f, 0.5f)));
    float top = groundY + height;
    for (int i = 0; i <= rooms; ++i) {
        plan.fixtures.push_back(
            Pillar("Pillar" + std::to_string(i + 1), left + span * static_cast<float>(i), groundY, height));
    }
    for (int i = 0; i < rooms; ++i) {
        float middle = left + span * (static_cast<float>(i) + 0.5f);
        auto& pane = plan.Place("templates/lifecycle/glass_pane", {middle, top + 0.1f});
        pane.name = rooms > 1 ? "Glass" + std::to_string(i + 1) : "";
        float scale = (span - 0.02f) / 2.36f;
        if (std::abs(scale - 1) > 0.01f) {
            pane.scale = Vec2{scale, 1};
        }
        plan.Cat({middle + rng.Range(-0.15f, 0.15f) * (room - 1.4f), groundY},
                 rooms > 1 ? "Cat" + std::to_string(i + 1) : "");
    }
    int hives = two ? 2 : (order.difficulty > 0.6f && rng.Chance(0.5f) ? 2 : 1);
    float hutMiddle = left + width / 2;
    HivesOver(plan, order, rng, hives, std::min(top + 3.0f, 3.0f), std::min(top + 5.0f, 4.6f),
              std::max(-3.6f, hutMiddle - 2.4f), std::min(3.6f, hutMiddle + 2.4f));
    plan.survivalTime = 7 + rng.Int(0, 2) + static_cast<int>(2 * order.difficulty);
    float overhang = 0.45f;
    float lift = rng.Range(0.0f, 0.1f);
    if (rooms == 1) {
        plan.hint = {{left - overhang, top + 0.28f},
                     {left + span / 2, top + 0.35f + lift},
                     {left + span + overhang, top + 0.28f}};
    } else {
        plan.hint = {{left - overhang, top + 0.28f},
                     {left + span / 2, top + 0.33f + lift},
                     {left + span, top + 0.33f},
                     {left + span * 1.5f, top + 0.33f + lift},
                     {left + width + overhang, top + 0.28f}};
    }
    return plan;
}

// ---------------------------------------------------------------------------------------------------------------
// The moving platform.

/// The cat rides a plank under the bees; a tent standing on the plank rides along with it. Either the plank ferries
/// the cat back and forth over a pit, on a path that grows longer, faster and slanted with the difficulty, or, later
/// on, it lifts the cat up and down a shaft, out into the bees and back.
LevelPlan RidePlatform(const Order& order, Rng& rng) {
    bool lift = order.difficulty > 0.3f && rng.Chance(0.4f);
    LevelPlan plan(order.world, lift ? "the cat rides a lift up out of the shaft and down again; a roof pitched on "
                                       "the plank rides along."
                                     : "the cat rides a plank over the pit; a roof pitched on the plank rides along.");
    constexpr float kHalfPlank = 1.48f;
    float rim = rng.Range(-4.6f, -3.4f);
    Pit pit;
    Vec2 start;
    Vec2 from;  // the path's ends, from the plank's start
    Vec2 to;
    if (!lift) {
        float reach = rng.Range(0.9f, 1.2f + 0.6f * order.difficulty);  // how far the plank rides from the middle
        float slant = order.difficulty > 0.35f && rng.Chance(0.5f) ? rng.Range(-0.35f, 0.35f) : 0.f;
        float halfPit = reach + kHalfPlank + 0.35f;
        float centre = rng.Range(-4.6f + halfPit, 4.6f - halfPit);
        float startAt = rng.Range(-0.7f, 0.7f) * reach;  // where along its path the plank starts
        pit = {centre - halfPit, centre + halfPit, rim + rng.Range(-0.1f, 0.2f), rim + rng.Range(-0.1f, 0.2f),
               rim - rng.Range(2.0f, 2.6f)};
        start = {centre + startAt, rim - 0.3f + slant * startAt};
        from = {-reach - startAt, slant * (-reach - startAt)};
        to = {reach - startAt, slant * (reach - startAt)};
    } else {
        float halfPit = kHalfPlank + rng.Range(0.3f, 0.4f);
        float centre = rng.Range(-2.6f, 2.6f);
        pit = {centre - halfPit, centre + halfPit, rim + rng.Range(-0.1f, 0.2f), rim + rng.Range(-0.1f, 0.2f),
               rim - rng.Range(2.4f, 2.8f)};
        float low = pit.floor + 1.6f;
        float high = rim + rng.Range(1.0f, 1.6f + 0.8f * order.difficulty);
        float startY = rng.Range(low, std::min(high, rim - 0.3f));
        start = {centre, startY};
        from = {0, low - startY};
        to = {0, high - startY};
    }
    plan.ground = GroundWithPit(pit, rng);
    if (order.world == World::Water) {
        Pool(plan, false, pit.left + 0.1f, pit.right - 0.1f, pit.floor, std::min(1.2f, rim - pit.floor - 0.9f));
    } else if (rng.Chance(0.5f)) {
        SpikeBed(plan, pit.left + 0.3f, pit.right - 0.3f, pit.floor);
    }
    auto& platform = plan.Place("templates/objects/moving_platform", start);
    auto point = [](Vec2 at) {
        return Json{{"position", {std::round(at.x * 100) / 100, std::round(at.y * 100) / 100}}};
    };
    platform.Set("BezierPath", {{"points", Json::array({point(from), point(to)})}});
    float speed = rng.Range(0.7f, 0.9f + 0.5f * order.difficulty);
    platform.Set("MovingObject", {{"speed", std::round(speed * 100) / 100}, {"movingForth", rng.Chance(0.5f)}});
    float catOffset = rng.Range(-0.15f, 0.15f);
    plan.Cat({start.x + catOffset, start.y + 0.2f});
    int hives = order.difficulty > 0.55f && rng.Chance(0.6f) ? 2 : 1;
    HivesOver(plan, order, rng, hives, std::max(0.8f, start.y + to.y + 3.0f), 3.8f + (lift ? 0.6f : 0.f));
    plan.survivalTime = 6 + rng.Int(0, 2) + static_cast<int>(2 * order.difficulty);
    float foot = start.y + 0.3f;
    float peak = start.y + rng.Range(2.3f, 2.6f);
    plan.hint = {{start.x - 1.3f, foot},
                 {start.x - 1.1f, (foot + peak) / 2 + 0.3f},
                 {start.x, peak},
                 {start.x + 1.1f, (foot + peak) / 2 + 0.3f},
                 {start.x + 1.3f, foot}};
    return plan;
}

// ---------------------------------------------------------------------------------------------------------------
// The slick bank.

/// A slick bank running down from `top` at `angle` to a flat at `rim` that ends at the pit's lip `lip`, designed
/// on the left of the pit; `flat` is how long the flat is. Returns the knots from the left edge to the lip and where
/// the bank's top starts.
struct Bank {
    std::vector<Knot> knots;
    float topX = 0;
    float footX = 0;
};
Bank SlickBank(float lip, float rim, float top, float angle, float flat) {
    Bank bank;
    float drop = top - rim - 0.2f;
    bank.footX = lip - 0.4f - flat;
    bank.topX = bank.footX - drop / std::tan(angle);
    bank.knots = {Corner(LevelPlan::kGroundLeft, top)};
    if (bank.topX - 0.6f > LevelPlan::kGroundLeft + 0.1f) {
        bank.knots.push_back(Smooth(bank.topX - 0.6f, top));
    }
    bank.knots.push_back(Smooth(bank.topX, top - 0.2f));
    bank.knots.push_back(Smooth(bank.footX, rim + 0.3f));
    bank.knots.push_back(Smooth(bank.footX + 0.55f, rim));
    bank.knots.push_back(Corner(lip, rim));
    return bank;
}

/// A cat asleep on the bank, a share of the way down from its top, tilted with it and slick enough to slide.
void SlidingCat(LevelPlan& plan, const Facing& f, const Bank& bank, float angle, float share, std::string name = {}) {
    float x = bank.topX + (bank.footX - bank.topX) * share;
    x = std::max(x, std::min(-4.2f, bank.footX - 0.8f));  // in the view, when the bank's top is beyond it
    auto& cat = plan.Cat(f.P(x, plan.SurfaceAt(f.X(x))), std::move(name));
    cat.rotation = -f.side * std::round(angle * kDegrees);
    cat.Set("BoxCollider", {{"friction", 0.1}});
}

/// The cat dozes on a steep bank and slides down it at play, into a pit of spikes, water or lava; a bridge from the
/// foot of the bank to the far side carries it over. The pit widens and the far side steps up or down as the
/// difficulty grows; late on two cats slide down the two sides of a valley at one pit, and one bridge catches both.
LevelPlan SlideBridge(const Order& order, Rng& rng) {
    Facing f{rng.Side()};
    bool valley = order.difficulty > 0.5f && rng.Chance(0.4f);
    std::string danger = order.world == World::Water    ? "the pool"
                         : order.world == World::Jungle ? "the lava"
                                                        : "the spikes";
    LevelPlan plan(order.world, valley ? "two cats doze on the steep sides of a valley and slide at play, down into " +
                                             danger + ". One bridge over the pit catches both."
                                       : "the cat dozes on a steep bank and slides at play, down into " + danger +
                                             ". Bridge the pit from the foot of the bank to the far side.");
    float rim = rng.Range(-3.4f, -2.4f);
    float width = rng.Range(1.9f, 2.3f + 1.0f * order.difficulty);
    float flat = rng.Range(0.25f, 0.9f);
    float l = 0;
    float r = 0;
    float farRim = rim;
    float farFlat = 0;
    if (!valley) {
        // Designed with the bank on the left, running down to the right.
        float top = rim + rng.Range(2.6f, 3.6f);
        float angle = rng.Range(36.f, 44.f) / kDegrees;
        l = rng.Range(-2.0f, -0.6f + 0.8f * (1 - order.difficulty));
        r = std::min(l + width, 3.6f);
        Bank bank = SlickBank(l, rim, top, angle, flat);
        farRim = rim + rng.Range(-0.4f, 0.4f) * order.difficulty;
        std::vector<Knot> ground = bank.knots;
        float floor = std::min(rim, farRim) - rng.Range(0.9f, 1.5f);
        ground.push_back(Corner(l, floor));
        ground.push_back(Corner(r, floor));
        ground.push_back(Corner(r, farRim));
        ground.push_back(Smooth(r + 1.2f, farRim));
        float rise = rng.Range(0.2f, 1.4f);
        if (r + 2.4f < LevelPlan::kGroundRight) {
            ground.push_back(Smooth(r + 2.4f, farRim + rise * 0.5f));
        }
        ground.push_back(Smooth(LevelPlan::kGroundRight, farRim + rise));
        plan.ground = f.Ground(ground);
        float a = f.X(l);
        float b = f.X(r);
        PitDanger(plan, std::min(a, b), std::max(a, b), floor, std::min(rim, farRim));
        SlidingCat(plan, f, bank, angle, rng.Range(0.3f, 0.5f));
        farFlat = rng.Range(0.9f, 1.1f);
    } else {
        // Two banks, each designed on the left and the right one mirrored.
        float centre = rng.Range(-0.4f, 0.4f);
        width = std::min(width, 2.6f);
        l = centre - width / 2;
        r = centre + width / 2;
        float flatR = rng.Range(0.25f, 0.7f);
        flat = std::min(flat, 0.7f);
        float angleL = rng.Range(36.f, 42.f) / kDegrees;
        float angleR = rng.Range(36.f, 42.f) / kDegrees;
        farRim = rim + rng.Range(-0.2f, 0.2f);
        Bank left = SlickBank(l, rim, rim + rng.Range(2.4f, 2.9f), angleL, flat);
        Bank right = SlickBank(-r, farRim, farRim + rng.Range(2.4f, 2.9f), angleR, flatR);
        float floor = std::min(rim, farRim) - rng.Range(0.9f, 1.5f);
        std::vector<Knot> ground = left.knots;
        ground.push_back(Corner(l, floor));
        ground.push_back(Corner(r, floor));
        Facing mirror{-1};
        for (const auto& knot : mirror.Ground(right.knots)) {
            ground.push_back(knot);
        }
        plan.ground = f.Ground(ground);
        float a = f.X(l);
        float b = f.X(r);
        PitDanger(plan, std::min(a, b), std::max(a, b), floor, std::min(rim, farRim));
        SlidingCat(plan, f, left, angleL, rng.Range(0.35f, 0.5f), "Cat1");
        SlidingCat(plan, Facing{-f.side}, right, angleR, rng.Range(0.35f, 0.5f), "Cat2");
        farFlat = flatR * 0.8f;
    }
    float endX = r + farFlat;
    float startX = l - flat * 0.8f;
    plan.hint = f.Line({{startX, plan.SurfaceAt(f.X(startX)) + 0.2f},
                        {(l + r) / 2, (rim + farRim) / 2 + 0.2f},
                        {endX, plan.SurfaceAt(f.X(endX)) + 0.2f}});
    plan.survivalTime = 6 + rng.Int(0, 1) + static_cast<int>(2 * order.difficulty);
    return plan;
}

}  // namespace

std::vector<Family> ObjectFamilies() {
    return {
        {"prop_boulder", "stop the rolling boulder", {World::Normal, World::Space}, 0.2f, PropBoulder},
        {"crumble_bridge",
         "catch the cat when its plank crumbles",
         {World::Normal, World::Jungle},
         0.3f,
         CrumbleBridge},
        {"glass_roof", "a lid over the glass roof", {World::Normal, World::Space}, 0.15f, GlassRoof},
        {"ride_platform", "roof the cat on the moving plank", {World::Normal, World::Water}, 0.05f, RidePlatform},
        {"slide_bridge",
         "bridge the pit below the slick bank",
         {World::Normal, World::Space, World::Water, World::Jungle},
         0.1f,
         SlideBridge},
    };
}

}  // namespace lv::levels::maker

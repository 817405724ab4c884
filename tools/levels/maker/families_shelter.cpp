// Families whose danger is the bees: the line is a roof, a lid or a plug between the hives and the cat.

#include <algorithm>

#include "family.h"
#include "shapes.h"

namespace lv::levels::maker {

namespace {

using eng::Vec2;

/// Hives high over the level, each somewhere else; more and busier ones as the difficulty grows.
void Hives(LevelPlan& plan, const Order& order, Rng& rng, int count) {
    float lastX = 99;
    for (int i = 0; i < count; ++i) {
        float x = rng.Range(-3.6f, 3.6f);
        for (int tries = 0; tries < 8 && std::abs(x - lastX) < 2.2f; ++tries) {
            x = rng.Range(-3.6f, 3.6f);
        }
        lastX = x;
        int bees = 3 + static_cast<int>(order.difficulty * 4) + rng.Int(0, 1);
        plan.Hive({x, rng.Range(0.8f, 4.2f)}, bees, 0.95f - 0.4f * order.difficulty + rng.Range(-0.1f, 0.1f));
    }
}

/// A pit with the cat asleep on its floor; a lid laid across the rims is its roof.
LevelPlan RoofPit(const Order& order, Rng& rng) {
    LevelPlan plan(order.world, "the cat sleeps in a pit; a lid across the rims keeps the bees out.");
    Pit pit;
    float width = rng.Range(1.8f, 2.4f + 0.8f * order.difficulty);
    float centre = rng.Range(-2.6f, 2.6f);
    pit.left = centre - width / 2;
    pit.right = centre + width / 2;
    float rim = rng.Range(-3.6f, -2.4f);
    float tilt = rng.Range(-0.6f, 0.6f) * order.difficulty;
    pit.leftRim = rim + tilt / 2;
    pit.rightRim = rim - tilt / 2;
    pit.floor = std::min(pit.leftRim, pit.rightRim) - rng.Range(1.7f, 2.6f);
    plan.ground = GroundWithPit(pit, rng);
    plan.Cat({centre + rng.Range(-0.2f, 0.2f) * (width - 1.6f), pit.floor});
    Hives(plan, order, rng, order.difficulty > 0.55f && rng.Chance(0.7f) ? 2 : 1);
    plan.survivalTime = 6 + rng.Int(0, 2) + static_cast<int>(2 * order.difficulty);
    float overhang = 0.45f;
    plan.hint = {{pit.left - overhang, pit.leftRim + 0.2f},
                 {centre, (pit.leftRim + pit.rightRim) / 2 + 0.2f + rng.Range(0, 0.15f)},
                 {pit.right + overhang, pit.rightRim + 0.2f}};
    return plan;
}

}  // namespace

std::vector<Family> ShelterFamilies() {
    return {
        {"roof_pit", "roof a pit", {World::Normal, World::Space, World::Water, World::Jungle}, 0, RoofPit},
    };
}

}  // namespace lv::levels::maker

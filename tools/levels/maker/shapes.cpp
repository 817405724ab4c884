/*
 * Builds knot lists for ground and rock outlines from a few measurements, with small random shifts
 * drawn from the caller's Rng. Open ground runs from kGroundLeft to kGroundRight: the callers
 * place the knots at the ends and rims, and Roll fills the stretches between them. Each draw
 * advances that generator, so the order of calls is part of what a seed produces.
 */
#include "shapes.h"

#include <algorithm>

#include "rng.h"

namespace lv::levels::maker {

namespace {

/// Rolling knots from `from` to `to` around heights that run from `fromY` to `toY`, leaving out the ends.
void Roll(std::vector<Knot>& knots, float from, float to, float fromY, float toY, Rng& rng, float roll) {
    float span = to - from;
    // A span of 7 gives 3 steps and so 2 knots; below 4 units there is one step and no knot is
    // added.
    int steps = std::max(1, static_cast<int>(span / 2));
    for (int i = 1; i < steps; ++i) {
        // A shift of at most a fifth of a step keeps neighbours at least 0.6 of a step apart, so
        // they stay in order.
        float t = (static_cast<float>(i) + rng.Range(-0.2f, 0.2f)) / static_cast<float>(steps);
        knots.push_back(Smooth(from + span * t, fromY + (toY - fromY) * t + rng.Range(-roll, roll)));
    }
}

}  // namespace

std::vector<Knot> Facing::Ground(std::vector<Knot> knots) const {
    for (auto& knot : knots) {
        knot.at.x *= side;
    }
    // Mirroring x positions -3, 1 gives 3, -1; reversing restores the order from left to right.
    if (side < 0) {
        std::reverse(knots.begin(), knots.end());
    }
    return knots;
}

std::vector<eng::Vec2> Facing::Line(std::vector<eng::Vec2> points) const {
    for (auto& point : points) {
        point.x *= side;
    }
    return points;
}

std::vector<Knot> RollingGround(float y, Rng& rng, float roll) {
    std::vector<Knot> knots{Smooth(LevelPlan::kGroundLeft, y + rng.Range(-roll, roll) * 2)};
    Roll(knots, LevelPlan::kGroundLeft, LevelPlan::kGroundRight, y, y, rng, roll);
    knots.push_back(Smooth(LevelPlan::kGroundRight, y + rng.Range(-roll, roll) * 2));
    return knots;
}

std::vector<Knot> GroundWithPit(const Pit& pit, Rng& rng) {
    constexpr float kLip = 0.12f;  // how far a rim's corner is rounded
    std::vector<Knot> knots{Smooth(LevelPlan::kGroundLeft, pit.leftRim + rng.Range(0, 0.4f))};
    Roll(knots, LevelPlan::kGroundLeft, pit.left - 0.6f, pit.leftRim + 0.1f, pit.leftRim, rng, 0.12f);
    knots.push_back(Smooth(pit.left - 0.6f, pit.leftRim));
    knots.push_back(Corner(pit.left - kLip, pit.leftRim));
    knots.push_back(Corner(pit.left, pit.leftRim - kLip));
    // The walls lean in by 0.05, and the floor knots keep their order only if the pit is wider
    // than 0.7.
    knots.push_back(Corner(pit.left + 0.05f, pit.floor + 0.3f));
    knots.push_back(Smooth(pit.left + 0.35f, pit.floor));
    knots.push_back(Smooth(pit.right - 0.35f, pit.floor));
    knots.push_back(Corner(pit.right - 0.05f, pit.floor + 0.3f));
    knots.push_back(Corner(pit.right, pit.rightRim - kLip));
    knots.push_back(Corner(pit.right + kLip, pit.rightRim));
    knots.push_back(Smooth(pit.right + 0.6f, pit.rightRim));
    Roll(knots, pit.right + 0.6f, LevelPlan::kGroundRight, pit.rightRim, pit.rightRim + 0.1f, rng, 0.12f);
    knots.push_back(Smooth(LevelPlan::kGroundRight, pit.rightRim + rng.Range(0, 0.4f)));
    return knots;
}

std::vector<Knot> Slab(eng::Vec2 centre, eng::Vec2 size, Rng& rng) {
    float w = size.x / 2;
    float h = size.y / 2;
    float sag = rng.Range(0.05f, 0.2f) * h;
    // The outline runs clockwise from the left, over the top, without repeating its first knot.
    return {
        Smooth(centre.x - w, centre.y + h * 0.6f), Smooth(centre.x - w * 0.6f, centre.y + h),
        Smooth(centre.x + w * 0.6f, centre.y + h), Smooth(centre.x + w, centre.y + h * 0.6f),
        Smooth(centre.x + w * 0.7f, centre.y - h), Smooth(centre.x, centre.y - h - sag),
        Smooth(centre.x - w * 0.7f, centre.y - h),
    };
}

}  // namespace lv::levels::maker

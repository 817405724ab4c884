#pragma once

#include <vector>

#include "level_plan.h"

namespace lv::levels::maker {

class Rng;

inline Knot Smooth(float x, float y) {
    return {{x, y}, false};
}
inline Knot Corner(float x, float y) {
    return {{x, y}, true};
}

/// A layout designed facing right and shown as designed (`side` 1) or mirrored (`side` -1).
struct Facing {
    float side = 1;

    [[nodiscard]] float X(float x) const { return side * x; }
    [[nodiscard]] eng::Vec2 P(float x, float y) const { return {side * x, y}; }
    [[nodiscard]] eng::Vec2 operator()(eng::Vec2 at) const { return {side * at.x, at.y}; }
    /// Ground knots designed from left to right, turned and put back in order from left to right.
    [[nodiscard]] std::vector<Knot> Ground(std::vector<Knot> knots) const;
    [[nodiscard]] std::vector<eng::Vec2> Line(std::vector<eng::Vec2> points) const;
};

/// Ground that rolls gently around `y` across the whole view, with a knot every 1.5 to 2.5 units.
[[nodiscard]] std::vector<Knot> RollingGround(float y, Rng& rng, float roll = 0.15f);

/// A pit with steep walls cut into rolling ground: its rims at `left` and `right`, each at its own height, and its
/// floor at `floor`.
struct Pit {
    float left = -1.2f;
    float right = 1.2f;
    float leftRim = -3;
    float rightRim = -3;
    float floor = -5.5f;
};
[[nodiscard]] std::vector<Knot> GroundWithPit(const Pit& pit, Rng& rng);

/// A closed outline of a rock or a ledge: a rounded slab around `centre`, `size` wide and high, its top flat.
[[nodiscard]] std::vector<Knot> Slab(eng::Vec2 centre, eng::Vec2 size, Rng& rng);

}  // namespace lv::levels::maker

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

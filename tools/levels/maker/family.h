#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "level_plan.h"
#include "rng.h"

namespace lv::levels::maker {

/// What the maker asks of a family for one level.
struct Order {
    World world = World::Normal;
    /// 0 for the gentlest member of the family, 1 for the hardest.
    float difficulty = 0;
};

/// Levels that share one idea and differ in layout and solution. A family's design draws every choice from the
/// chances it is given, so that the same chances give the same level.
struct Family {
    /// A short name, as the maker reports it.
    std::string_view name;
    /// The idea, in a few words.
    std::string_view idea;
    /// The worlds it can stand in, its own first: there it comes three times as often as elsewhere.
    std::vector<World> worlds;
    /// How far into a roadmap's made levels the family first appears, from 0 (at once) to 1.
    float from = 0;
    std::function<LevelPlan(const Order&, Rng&)> design;
    /// The same in its own world, where it may come sooner; below 0 it is `from`.
    float homeFrom = -1;

    [[nodiscard]] float FirstIn(World world) const {
        return world == worlds.front() && homeFrom >= 0 ? homeFrom : from;
    }
};

/// Every family, in a fixed order.
[[nodiscard]] std::vector<Family> AllFamilies();

/// The families by the kind of danger at their heart.
[[nodiscard]] std::vector<Family> ShelterFamilies();
[[nodiscard]] std::vector<Family> ObjectFamilies();
[[nodiscard]] std::vector<Family> SpaceFamilies();
[[nodiscard]] std::vector<Family> WaterFamilies();
[[nodiscard]] std::vector<Family> JungleFamilies();

}  // namespace lv::levels::maker

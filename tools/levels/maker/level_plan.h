#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace lv::levels::maker {

class Rng;

/// The four worlds a level can stand in; each has its own sky, ground and props.
enum class World { Normal, Space, Water, Jungle };

[[nodiscard]] std::string_view WorldName(World world);

/// A point of a ground outline; a sharp one makes a corner, the others a smooth curve.
struct Knot {
    eng::Vec2 at;
    bool sharp = false;
};

/// One object made from a template, with what the level changes in it.
struct Placement {
    std::string templateKey;
    eng::Vec2 at;
    /// The object's own name; empty keeps the template's.
    std::string name;
    float rotation = 0;
    std::optional<eng::Vec2> scale;
    /// Fields of the template's components to change, as `{"type": ..., field: value}` objects.
    nlohmann::ordered_json components = nlohmann::ordered_json::array();
    /// Changes to the template's children, as in a level file.
    nlohmann::ordered_json children = nlohmann::ordered_json::array();

    /// Changes fields of the component `type`, adding to what was changed before.
    Placement& Set(std::string_view type, const nlohmann::ordered_json& fields);
};

/// Everything that makes one level: its ground, what is placed on it, the countdown and the solution line. The
/// level file is written from it; a plan knows nothing of the file's layout.
class LevelPlan {
public:
    /// Ground starts and ends beyond the view's edges, and reaches below the lowest edge of the tallest window.
    static constexpr float kGroundLeft = -5.6f;
    static constexpr float kGroundRight = 5.6f;
    static constexpr float kGroundBottom = -12.5f;
    /// The highest point of the view that is not under the top bar.
    static constexpr float kTopOfPlay = 6.5f;

    LevelPlan(World world, std::string about) : world(world), about(std::move(about)) {}

    World world;
    /// What the level asks of the player, in one or two sentences.
    std::string about;
    int survivalTime = 8;
    /// The main ground's surface from left to right, from `kGroundLeft` to `kGroundRight`; the writer closes it
    /// below. Empty for a level without main ground.
    std::vector<Knot> ground;
    /// Further pieces of solid ground, each a closed outline.
    std::vector<std::vector<Knot>> rocks;
    /// Objects with their own components, written after the ground as they stand.
    std::vector<nlohmann::ordered_json> fixtures;
    /// The cats, the hazards and the level objects, in the order they are written.
    std::vector<Placement> objects;
    /// The solution line.
    std::vector<eng::Vec2> hint;

    Placement& Place(std::string templateKey, eng::Vec2 at);
    /// A sleeping cat; its name must differ from the other cats'.
    Placement& Cat(eng::Vec2 at, std::string name = {});
    /// A hive; zero keeps the template's count of bees and delay between them.
    Placement& Hive(eng::Vec2 at, int bees = 0, float delay = 0);

    /// The top of the main ground at `x`: the highest of its outline's segments that span `x`, or the ground's
    /// bottom where none does.
    [[nodiscard]] float SurfaceAt(float x) const;
    /// Props of the world on the ground's flat stretches, clear of the cats, the solution line and one another.
    void Decorate(Rng& rng);

    /// Props: sprites without a part in the game.
    struct Prop {
        std::string sprite;
        eng::Vec2 at;
    };
    std::vector<Prop> props;
};

/// The level file of `plan`, as the level `number` of its world's roadmap.
[[nodiscard]] std::string WriteLevel(const LevelPlan& plan, int number);

/// `value` printed as it reads best: on one line when it fits, else one member per line.
[[nodiscard]] std::string PrintJson(const nlohmann::ordered_json& value);

}  // namespace lv::levels::maker

/*
 * Gives a level plan its working parts: helpers that add objects, measure the ground and scatter
 * props, and a writer that turns the finished plan into the JSON text of a level. A design fills
 * the plan first; `Decorate` comes after, since it keeps props away from the objects and solution
 * points already there; `WriteLevel` then only reads the plan. The writer builds an ordered JSON
 * tree, whose keys stay in the order they were added, and `PrintJson` lays that tree out.
 * Positions pass through `Rounded` and floats through `Number`, so equal plans give equal text.
 */
#include "level_plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "rng.h"

namespace lv::levels::maker {

namespace {

using eng::Vec2;
using Json = nlohmann::ordered_json;

/// How each world looks: its camera and sky, the look of its ground and the props that grow on it.
struct WorldStyle {
    std::string_view camera;
    std::string_view backdrop;
    std::string_view profile;
    std::vector<std::string> props;
};

// Each style is built on the first call and lives until the program ends, so a caller may hold on
// to the reference. A world the switch does not name would get the Normal look; as there is no
// `default`, a compiler can warn about it.
const WorldStyle& StyleOf(World world) {
    static const WorldStyle kNormal{
        "templates/demos/meadow_camera",
        "templates/demos/meadow_backdrop",
        "shapes/meadow",
        {"art/meadow/tuft", "art/meadow/flower-daisy", "art/meadow/flower-tulip", "art/meadow/stone"}};
    static const WorldStyle kSpace{"templates/worlds/space_camera",
                                   "templates/worlds/space_backdrop",
                                   "shapes/space",
                                   {"art/space/crystal", "art/space/pebble"}};
    static const WorldStyle kWater{"templates/worlds/water_camera",
                                   "templates/worlds/water_backdrop",
                                   "shapes/water",
                                   {"art/water/seaweed", "art/water/starfish", "art/water/shell"}};
    static const WorldStyle kJungle{"templates/worlds/jungle_camera",
                                    "templates/worlds/jungle_backdrop",
                                    "shapes/jungle",
                                    {"art/jungle/fern", "art/jungle/flower", "art/jungle/mushroom"}};
    switch (world) {
        case World::Space:
            return kSpace;
        case World::Water:
            return kWater;
        case World::Jungle:
            return kJungle;
        case World::Normal:
            break;
    }
    return kNormal;
}

/// A length or a place, to the hundredth of a unit: finer than anyone sees, and short to read.
double Rounded(float value) {
    double rounded = std::round(static_cast<double>(value) * 100) / 100;
    // A small negative rounds to -0.0, which compares equal to 0 and is replaced by a plain 0.0:
    // -0.004 becomes -0.4, then -0, then 0.
    return rounded == 0 ? 0.0 : rounded;
}

Json Point(Vec2 at) {
    return Json::array({Rounded(at.x), Rounded(at.y)});
}

// The shape behind both solid ground and the solution line. `openEnded` is written only when true,
// so a closed outline carries no such field.
Json Outline(const std::vector<Knot>& knots, std::string_view profile, bool openEnded = false) {
    Json points = Json::array();
    for (const auto& knot : knots) {
        points.push_back({{"position", Point(knot.at)}, {"mode", knot.sharp ? "Linear" : "Continuous"}});
    }
    Json shape = {{"type", "SplineShape"}, {"points", points}};
    if (openEnded) {
        shape["openEnded"] = true;
    }
    shape["profile"] = profile;
    return shape;
}

Json Solid(std::string name, const std::vector<Knot>& knots, std::string_view profile) {
    Json shape = Outline(knots, profile);
    shape["sortingLayer"] = "Terrain";
    return {{"name", std::move(name)},
            {"layer", "Ground"},
            {"components", Json::array({shape, {{"type", "PolygonCollider"}, {"friction", 0.8}}})}};
}

Json Templated(std::string_view key) {
    return {{"template", key}};
}

// Writes only what departs from the bare template: an empty name, a zero rotation, an absent scale
// and empty lists are left out. The position is written even at the origin.
Json Written(const Placement& placement) {
    Json object = {{"template", placement.templateKey}};
    if (!placement.name.empty()) {
        object["name"] = placement.name;
    }
    object["position"] = Point(placement.at);
    if (placement.rotation != 0) {
        object["rotation"] = Rounded(placement.rotation);
    }
    if (placement.scale) {
        object["scale"] = Point(*placement.scale);
    }
    if (!placement.components.empty()) {
        object["components"] = placement.components;
    }
    if (!placement.children.empty()) {
        object["children"] = placement.children;
    }
    return object;
}

// Prints two decimals, then strips the idle ones: 1.50 becomes 1.5, and 100.00 loses its zeros
// down to the point and then the point itself. The point stops the loop, so zeros of the whole
// part stay. A value such as -0.001 goes from -0.00 to -0 and comes out as 0.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string number = text;
    while (number.back() == '0') {
        number.pop_back();
    }
    if (number.back() == '.') {
        number.pop_back();
    }
    return number == "-0" ? "0" : number;
}

/// `value` on one line, with a space after each colon and comma.
std::string Flat(const Json& value) {
    if (value.is_object()) {
        std::string text = "{";
        for (auto it = value.begin(); it != value.end(); ++it) {
            // Dumping the key as a JSON string of its own adds the quotes and any escapes.
            text += (it == value.begin() ? "" : ", ") + Json(it.key()).dump() + ": " + Flat(it.value());
        }
        return text + "}";
    }
    if (value.is_array()) {
        std::string text = "[";
        for (size_t i = 0; i < value.size(); ++i) {
            text += (i == 0 ? "" : ", ") + Flat(value[i]);
        }
        return text + "]";
    }
    // Floats lose whatever lies past the second decimal here; integers, strings, booleans and null
    // keep the library's own form.
    if (value.is_number_float()) {
        return Number(value.get<double>());
    }
    return value.dump();
}

/// The widest a line of a level file grows.
constexpr size_t kWidth = 120;

// Appends `value` to `out`, breaking it over lines only where it must. `indent` is the depth its
// closing bracket returns to; `used` counts the columns already taken on the current line, with
// one kept for a comma.
void Print(const Json& value, size_t indent, size_t used, std::string& out) {
    std::string flat = Flat(value);
    // Scalars and empty containers cannot be broken up, so they stay on the line even where they
    // run past `kWidth`.
    if (!value.is_structured() || value.empty() || used + flat.size() <= kWidth) {
        out += flat;
        return;
    }
    std::string inner(indent + 2, ' ');
    bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    size_t i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i) {
        out += inner;
        size_t lead = inner.size();
        if (object) {
            std::string key = Json(it.key()).dump() + ": ";
            out += key;
            lead += key.size();
        }
        // The added 1 is the column of a comma that may follow. For a member "name" of the
        // outermost object, 2 columns of indent, 8 of key and 1 of comma leave 109 for a value on
        // the same line.
        Print(it.value(), indent + 2, lead + 1, out);
        out += i + 1 < value.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (object ? "}" : "]");
}

}  // namespace

std::string_view WorldName(World world) {
    switch (world) {
        case World::Space:
            return "Space";
        case World::Water:
            return "Water";
        case World::Jungle:
            return "Jungle";
        case World::Normal:
            break;
    }
    return "Normal";
}

// Merges `fields`, which must be a JSON object, into the first component of this type. A later
// call overwrites fields of the same name, a nested object as a whole, and leaves the others
// alone. The returned placement lets calls be chained.
Placement& Placement::Set(std::string_view type, const nlohmann::ordered_json& fields) {
    for (auto& component : components) {
        if (component["type"] == type) {
            component.update(fields);
            return *this;
        }
    }
    Json component = {{"type", type}};
    component.update(fields);
    components.push_back(std::move(component));
    return *this;
}

// The reference points into `objects`, so it holds only until the next object is added: finish
// changing one placement before placing another.
Placement& LevelPlan::Place(std::string templateKey, Vec2 at) {
    Placement placement;
    placement.templateKey = std::move(templateKey);
    placement.at = at;
    objects.push_back(std::move(placement));
    return objects.back();
}

Placement& LevelPlan::Cat(Vec2 at, std::string name) {
    auto& cat = Place("templates/cat/cat", at);
    cat.name = std::move(name);
    return cat;
}

Placement& LevelPlan::Hive(Vec2 at, int bees, float delay) {
    auto& hive = Place("templates/enemies/hive", at);
    // Starts as null and becomes an object with the first field set. When neither field is set it
    // stays empty and must not reach `Set`, whose merge accepts objects only.
    Json spawner;
    if (bees > 0) {
        spawner["spawnCount"] = bees;
    }
    if (delay > 0) {
        spawner["spawnDelay"] = Rounded(delay);
    }
    if (!spawner.empty()) {
        hive.Set("ObjectSpawner", spawner);
    }
    return hive;
}

// Measures straight lines between knots, so on a smooth stretch the drawn curve may lie a little
// off the result. Rocks are not looked at. With fewer than two knots the answer is
// `kGroundBottom`.
float LevelPlan::SurfaceAt(float x) const {
    float top = kGroundBottom;
    for (size_t i = 1; i < ground.size(); ++i) {
        Vec2 a = ground[i - 1].at;
        Vec2 b = ground[i].at;
        // A vertical segment would divide by zero below. Taking the smaller and larger x lets the
        // outline turn back on itself, as at an overhang, where several segments span the same x.
        if (a.x == b.x || x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) {
            continue;
        }
        // Between (0, 0) and (2, 1), x = 0.5 gives 0 + 1 * 0.5 / 2 = 0.25.
        top = std::max(top, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x));
    }
    return top;
}

// Tries places across the ground in random order and keeps those that pass each test, until enough
// props stand. It may end with fewer than wanted, or none when there is no ground. Draws come in a
// fixed order from `rng`, so adding or moving one changes the levels made from the same seed.
void LevelPlan::Decorate(Rng& rng) {
    constexpr float kSpacing = 1.3f;
    constexpr float kClearOfThings = 0.9f;
    const auto& style = StyleOf(world);
    int wanted = rng.Int(3, 5);
    std::vector<float> spots;
    for (float x = -4.8f; x <= 4.8f; x += 0.1f) {
        spots.push_back(x);
    }
    // A shuffle written out by hand: the result of `std::shuffle` may differ between standard
    // libraries, and the same seed would then give another level.
    for (size_t i = spots.size(); i > 1; --i) {
        std::swap(spots[i - 1], spots[static_cast<size_t>(rng.Int(0, static_cast<int>(i) - 1))]);
    }
    for (float x : spots) {
        if (static_cast<int>(props.size()) >= wanted) {
            break;
        }
        float y = SurfaceAt(x);
        // The ground may rise or fall by less than 0.12 over a quarter unit on either side: a
        // slope of 0.4 gives 0.1 and passes, one of 0.5 gives 0.125 and does not.
        bool flat = std::abs(SurfaceAt(x - 0.25f) - y) < 0.12f && std::abs(SurfaceAt(x + 0.25f) - y) < 0.12f;
        // Where no segment spans x, the surface is reported at -12.5, so the -8 limit keeps props
        // out of gaps.
        bool clear = y > -8 && flat;
        for (const auto& object : objects) {
            clear = clear && eng::Distance(object.at, Vec2{x, y}) > kClearOfThings;
        }
        // Distances are taken to the points of the solution line, not to the stretches between
        // them, and half the usual room is enough.
        for (Vec2 point : hint) {
            clear = clear && eng::Distance(point, Vec2{x, y}) > kClearOfThings / 2;
        }
        for (const auto& prop : props) {
            clear = clear && std::abs(prop.at.x - x) > kSpacing;
        }
        if (clear) {
            // Set slightly below the surface, so that the prop's foot does not hover.
            props.push_back({rng.Pick(style.props), {x, y - 0.03f}});
        }
    }
    // Props were found in shuffled order; sorting puts them in the file from left to right.
    std::sort(props.begin(), props.end(), [](const Prop& a, const Prop& b) { return a.at.x < b.at.x; });
}

// The objects named `Level` and `Hint` below are the ones the paths `/Level` and `/Hint` point to,
// so a rename has to be made in both places.
std::string WriteLevel(const LevelPlan& plan, int number) {
    const auto& style = StyleOf(plan.world);
    Json objects = Json::array();
    objects.push_back({{"name", "Scope"},
                       {"components", Json::array({{{"type", "GameSceneInstaller"},
                                                    {"levelContextContainer", "/Level"},
                                                    {"camera", "/Camera"},
                                                    {"mouseDrawing", "/LineDrawing/Drawing"},
                                                    {"physicalLine", "/LineDrawing/Line"},
                                                    {"touchPanel", "/LineDrawing/Drawing"},
                                                    {"testModeObjects", "/StandAlone"}}})}});
    objects.push_back(Templated(style.camera));
    objects.push_back(Templated(style.backdrop));
    if (!plan.ground.empty()) {
        auto outline = plan.ground;
        // The surface runs from left to right, so the right bottom corner must come first; the
        // other way round the outline would cross itself. The corners are sharp to keep the sides
        // and the bottom straight.
        outline.push_back({{LevelPlan::kGroundRight, LevelPlan::kGroundBottom}, true});
        outline.push_back({{LevelPlan::kGroundLeft, LevelPlan::kGroundBottom}, true});
        objects.push_back(Solid("Ground", outline, style.profile));
    }
    for (size_t i = 0; i < plan.rocks.size(); ++i) {
        objects.push_back(Solid("Rock" + std::to_string(i + 1), plan.rocks[i], style.profile));
    }
    for (const auto& fixture : plan.fixtures) {
        objects.push_back(fixture);
    }
    if (!plan.props.empty()) {
        Json children = Json::array();
        for (const auto& prop : plan.props) {
            children.push_back(
                {{"name", "Prop"},
                 {"position", Point(prop.at)},
                 {"components",
                  Json::array({{{"type", "SpriteRenderer"}, {"sprite", prop.sprite}, {"sortingLayer", "Objects"}}})}});
        }
        objects.push_back({{"name", "Props"}, {"children", children}});
    }
    objects.push_back(Templated("templates/level/game_area"));
    objects.push_back({{"name", "Level"},
                       {"components", Json::array({{{"type", "BasicGameplay"},
                                                    {"survivalTime", plan.survivalTime},
                                                    {"levelMessage", "save_lunavessa"},
                                                    {"mouseDrawing", "/LineDrawing/Drawing"},
                                                    {"physicalLine", "/LineDrawing/Line"},
                                                    {"solutionHint", "/Hint"}},
                                                   {{"type", "LevelCollectibleItems"}}})}});
    for (const auto& object : plan.objects) {
        objects.push_back(Written(object));
    }
    std::vector<Knot> hint;
    for (Vec2 point : plan.hint) {
        // The knots are left smooth, so the solution is drawn as a curve through its points, open
        // at both ends.
        hint.push_back({point});
    }
    Json line = Outline(hint, "shapes/hint", true);
    line["sortingLayer"] = "Line";
    line["color"] = "#33364D99";
    objects.push_back({{"name", "Hint"},
                       {"layer", "Decoration"},
                       {"active", true},
                       {"components", Json::array({line, {{"type", "EdgeCollider"}}, {{"type", "SolutionHint"}}})}});
    objects.push_back(Templated("templates/level/line_drawing"));
    objects.push_back(Templated("templates/level/interface"));
    objects.push_back(Templated("templates/level/stand_alone_controls"));

    // JSON has no comments, so the description is an ordinary first member whose key looks like
    // one. For level 12 in Space it begins "Space 12: ".
    Json level = {{"// about", std::string(WorldName(plan.world)) + " " + std::to_string(number) + ": " + plan.about},
                  {"objects", objects}};
    return PrintJson(level) + "\n";
}

// The text has no newline at its end; a caller that writes a file adds it.
std::string PrintJson(const nlohmann::ordered_json& value) {
    std::string out;
    Print(value, 0, 0, out);
    return out;
}

}  // namespace lv::levels::maker

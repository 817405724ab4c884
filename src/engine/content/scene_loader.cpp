/*
 * Turns scene, template and record JSON into live objects and filled-in fields. A scene's text is
 * parsed, its nodes are stamped with their place in the file, templates are expanded and merged,
 * and then objects and components are built, each component pulling its fields from a
 * `JsonFieldReader`. References between objects are queued while building and bound at the end,
 * when their targets exist. `SceneLoader` keeps parsed templates between calls, whereas a
 * `Builder` serves a single load or instantiation.
 */
#include "engine/content/scene_loader.h"

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/content.h"
#include "engine/core/type_name.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace eng {
namespace {

using Json = nlohmann::json;
// Reserved key written into the JSON nodes themselves, so that a node's place travels with it
// through copying and merging.
constexpr const char* kOrigin = "$origin";

/// The bare class name of a type, for messages ("SpriteRenderer").
std::string BareTypeName(const char* name) {
    // Cuts after the last "::", so "eng::SpriteRenderer" becomes "SpriteRenderer"; a name without
    // a namespace is returned whole.
    std::string result = Demangle(name);
    auto last = result.rfind("::");
    return last == std::string::npos ? result : result.substr(last + 2);
}

// Such keys are exempt from the unknown-key checks: notes that start with "//", and the origin
// stamp, which the loader adds itself.
bool IsComment(const std::string& key) {
    return key.rfind("//", 0) == 0 || key == kOrigin;
}

std::string OriginOf(const Json& node, const std::string& fallback) {
    if (node.is_object()) {
        if (auto found = node.find(kOrigin); found != node.end()) {
            return found->get<std::string>();
        }
    }
    return fallback;
}

// Being `[[noreturn]]`, it lets callers go on after a failed check without an else branch.
[[noreturn]] void Fail(const std::string& place, const std::string& message) {
    throw ContentError(place + ": " + message);
}

std::string ParseErrorPlace(std::string_view text, size_t byte) {
    int line = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        line += text[i] == '\n' ? 1 : 0;
    }
    return "line " + std::to_string(line);
}

/// Reads a component's or record's authored fields from one JSON object, remembering which keys it used.
class JsonFieldReader final : public Fields {
public:
    // A reference that was read but not yet bound. `place` is kept because a failure shows up only
    // later, when the reader is gone.
    struct PendingRef {
        std::string place;
        std::string path;
        RefSlot slot;
    };

    // Both `node` and `refs` are held by address, so they must outlive the reader. The first frame
    // is the object being read.
    JsonFieldReader(const Json& node, std::string place, Content& content, std::vector<PendingRef>& refs)
        : _content(content), _refs(refs) {
        _stack.push_back({&node, std::move(place), {}});
    }

    /// Raises for every key of the current object that no field read.
    void CheckAllUsed(std::initializer_list<const char*> allowed = {}) {
        auto& frame = _stack.back();
        // A list element may be a plain number or text, which has no keys to check.
        if (!frame.node->is_object()) {
            return;
        }
        for (auto& [key, value] : frame.node->items()) {
            if (IsComment(key) || frame.used.contains(key)) {
                continue;
            }
            bool isAllowed = false;
            for (const char* name : allowed) {
                isAllowed = isAllowed || key == name;
            }
            if (!isAllowed) {
                Fail(frame.place, "unknown field '" + key + "'");
            }
        }
    }

    // As in the other `Value` overloads, a missing key leaves `value` untouched, so the default
    // set in the component stands. A key that is present with the wrong type raises an error
    // instead of being converted.
    void Value(std::string_view name, bool& value) override {
        if (auto* node = Find(name)) {
            if (!node->is_boolean()) {
                Fail(Place(name), "expected true or false");
            }
            value = node->get<bool>();
        }
    }
    void Value(std::string_view name, int& value) override {
        if (auto* node = Find(name)) {
            // Strict about the JSON form: 2 is accepted, 2.0 is not.
            if (!node->is_number_integer()) {
                Fail(Place(name), "expected a whole number");
            }
            value = node->get<int>();
        }
    }
    void Value(std::string_view name, float& value) override {
        if (auto* node = Find(name)) {
            value = Number(*node, Place(name));
        }
    }
    void Value(std::string_view name, std::string& value) override {
        if (auto* node = Find(name)) {
            if (!node->is_string()) {
                Fail(Place(name), "expected a text");
            }
            value = node->get<std::string>();
        }
    }
    void Value(std::string_view name, Vec2& value) override {
        if (auto* node = Find(name)) {
            auto numbers = Numbers(*node, Place(name), 2, 2);
            value = {numbers[0], numbers[1]};
        }
    }
    void Value(std::string_view name, Vec3& value) override {
        if (auto* node = Find(name)) {
            auto numbers = Numbers(*node, Place(name), 2, 3);
            // With two numbers z becomes 0, not the field's earlier value: [3, 4] reads as (3, 4,
            // 0).
            value = {numbers[0], numbers[1], numbers.size() > 2 ? numbers[2] : 0.f};
        }
    }
    void Value(std::string_view name, Rect& value) override {
        if (auto* node = Find(name)) {
            auto numbers = Numbers(*node, Place(name), 4, 4);
            value = {numbers[0], numbers[1], numbers[2], numbers[3]};
        }
    }
    // Takes a hex text or a list of numbers. Three numbers give an opaque colour: [1, 0, 0] reads
    // as (1, 0, 0, 1).
    void Value(std::string_view name, Color& value) override {
        if (auto* node = Find(name)) {
            if (node->is_string()) {
                if (!Color::FromHex(node->get<std::string>().c_str(), value)) {
                    Fail(Place(name), "expected a colour like \"#FFD23F\" or \"#FFD23F80\"");
                }
                return;
            }
            auto numbers = Numbers(*node, Place(name), 3, 4);
            value = {numbers[0], numbers[1], numbers[2], numbers.size() > 3 ? numbers[3] : 1.f};
        }
    }
    void Enum(std::string_view name, int& value, const std::vector<std::pair<int, std::string_view>>& names) override {
        auto* node = Find(name);
        if (node == nullptr) {
            return;
        }
        // Numbers are taken only for an enum that comes without names. Where names exist, the JSON
        // must use one of them, so renumbering the enum does not change what scene files mean.
        if (node->is_number_integer() && names.empty()) {
            value = node->get<int>();
            return;
        }
        if (node->is_string()) {
            auto text = node->get<std::string>();
            for (auto& [number, enumName] : names) {
                if (enumName == text) {
                    value = number;
                    return;
                }
            }
        }
        std::string allowed;
        for (auto& [number, enumName] : names) {
            allowed += (allowed.empty() ? "" : ", ") + std::string(enumName);
        }
        Fail(Place(name), names.empty() ? "expected a whole number" : "expected one of " + allowed);
    }
    // Stores the path without looking for the object, which may not be built yet;
    // `Builder::BindAll` does that later. Null counts as no reference and leaves the field as it
    // was.
    void Reference(std::string_view name, RefSlot slot) override {
        if (auto* node = Find(name)) {
            if (node->is_null()) {
                return;
            }
            if (!node->is_string()) {
                Fail(Place(name), "expected the path of an object");
            }
            _refs.push_back({Place(name), node->get<std::string>(), std::move(slot)});
        }
    }
    // Loads the asset right away, while the field is being read. A load error is raised again with
    // the field's place in front, so the message names both the field and the key.
    void Asset(std::string_view name, AssetSlot slot) override {
        auto* node = Find(name);
        if (node == nullptr || node->is_null()) {
            return;
        }
        if (!node->is_string()) {
            Fail(Place(name), "expected a content key");
        }
        auto key = node->get<std::string>();
        try {
            slot.assign(_content.LoadUntyped(slot.type, key), key);
        } catch (const ContentError& e) {
            Fail(Place(name), e.what());
        }
    }
    // Loads nothing, but checks that a file exists for the key, so a mistyped key fails here and
    // not when the content is first used.
    void ContentKey(std::string_view name, std::string& key) override {
        auto* node = Find(name);
        if (node == nullptr || node->is_null()) {
            return;
        }
        if (!node->is_string()) {
            Fail(Place(name), "expected a content key");
        }
        key = node->get<std::string>();
        if (!_content.Exists(key)) {
            Fail(Place(name), "no content '" + key + "'");
        }
    }
    // False means a missing or null record, for which nothing was pushed. `EndRecord` pops, so it
    // may follow only a true result.
    bool BeginRecord(std::string_view name) override {
        auto* node = Find(name);
        if (node == nullptr || node->is_null()) {
            return false;
        }
        if (!node->is_object()) {
            Fail(Place(name), "expected an object");
        }
        // A list element that is a record is read in the element's own frame, which checks its keys.
        bool nested = !name.empty();
        _records.push_back(nested);
        if (nested) {
            _stack.push_back({node, Place(name), {}});
        }
        return true;
    }
    void EndRecord() override {
        bool nested = _records.back();
        _records.pop_back();
        // A record without a frame of its own is checked by `EndElement`. Checking and popping
        // here too would remove the element's frame early.
        if (nested) {
            CheckAllUsed();
            _stack.pop_back();
        }
    }
    size_t BeginList(std::string_view name) override {
        auto* node = Find(name);
        if (node == nullptr || node->is_null()) {
            // The largest `size_t` stands for "no list given", as distinct from 0 for an empty
            // one. No frame was pushed in this case, so `EndList` must not follow.
            return static_cast<size_t>(-1);
        }
        if (!node->is_array()) {
            Fail(Place(name), "expected a list");
        }
        _stack.push_back({node, Place(name), {}});
        return node->size();
    }
    void BeginElement(size_t index) override {
        auto& list = _stack.back();
        // `list` refers into `_stack`, which may move its storage on a push. The new frame is
        // built completely from `list` before that happens; do not use `list` after this line.
        _stack.push_back({&(*list.node)[index], list.place + "/" + std::to_string(index), {}});
    }
    void EndElement() override {
        CheckAllUsed();
        _stack.pop_back();
    }
    // No check for unused keys: the frame's node is an array, and the elements were checked one by
    // one.
    void EndList() override { _stack.pop_back(); }

private:
    // One open level of the JSON. `node` points into the caller's tree, and `used` collects the
    // keys that fields asked for and found.
    struct Frame {
        const Json* node;
        std::string place;
        std::set<std::string> used;
    };

    const Json* Find(std::string_view name) {
        auto& frame = _stack.back();
        // An empty name means the current node itself, which is how a list element is read when it
        // is a bare value.
        if (name.empty()) {
            frame.used.insert("");
            return frame.node;
        }
        if (!frame.node->is_object()) {
            Fail(frame.place, "expected an object");
        }
        std::string key(name);
        auto found = frame.node->find(key);
        if (found == frame.node->end()) {
            return nullptr;
        }
        // Marked as used before its type is looked at; a key that no field asks for stays unmarked
        // and is reported by `CheckAllUsed`.
        frame.used.insert(key);
        return &*found;
    }
    // Builds the path shown in messages: the frame's place plus the field, as in
    // ".../components/0/size". Without a name it is the frame's own place.
    std::string Place(std::string_view name) const {
        return name.empty() ? _stack.back().place : _stack.back().place + "/" + std::string(name);
    }
    static float Number(const Json& node, const std::string& place) {
        if (!node.is_number()) {
            Fail(place, "expected a number");
        }
        double number = node.get<double>();
        // Checked as a double, before the narrowing to float: 1e9 passes, 2e9 is refused.
        if (!std::isfinite(number) || std::fabs(number) > 1e9) {
            Fail(place, "number out of range");
        }
        return static_cast<float>(number);
    }
    // Accepts from `least` to `most` entries, both included, so callers may index up to `least` -
    // 1 without a test and must test the size beyond that. A bad entry is reported with its index.
    static std::vector<float> Numbers(const Json& node, const std::string& place, size_t least, size_t most) {
        if (!node.is_array() || node.size() < least || node.size() > most) {
            Fail(place, least == most ? "expected a list of " + std::to_string(least) + " numbers"
                                      : "expected a list of " + std::to_string(least) + " to " + std::to_string(most) +
                                            " numbers");
        }
        std::vector<float> numbers;
        for (size_t i = 0; i < node.size(); ++i) {
            numbers.push_back(Number(node[i], place + "/" + std::to_string(i)));
        }
        return numbers;
    }

    Content& _content;
    std::vector<PendingRef>& _refs;
    std::vector<Frame> _stack;
    std::vector<bool> _records;  // per open record: whether it has a frame of its own
};

}  // namespace

struct SceneLoader::Impl {
    // Parsed and stamped templates by key, unexpanded. They stay for the life of the loader, so a
    // template file changed on disk is not read again.
    std::map<std::string, Json, std::less<>> templates;

    struct PendingBinding {
        JsonFieldReader::PendingRef ref;
        std::weak_ptr<GameObject> owner;
        std::weak_ptr<GameObject> scope;  // the template instance it belongs to; none for scene objects
    };
};

namespace {

// Expects the whole text that was parsed, since the error's byte position is counted from its
// start.
Json ParseFile(Content& content, std::string_view key, std::string_view text) {
    std::string file = std::string(key) + ".json";
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        Fail(file, ParseErrorPlace(text, e.byte) + ": malformed JSON (" + std::string(e.what()) + ")");
    }
}

/// Records where each object and component node came from, for messages after templates are merged in.
void MarkOrigins(Json& object, const std::string& place) {
    if (!object.is_object()) {
        Fail(place, "expected an object");
    }
    // Stamped before any merging, while the place is still known. A component in a scene
    // "scenes/a" gets, for example, "scenes/a.json: /objects/0/components/1".
    object[kOrigin] = place;
    if (auto components = object.find("components"); components != object.end()) {
        if (!components->is_array()) {
            Fail(place + "/components", "expected a list");
        }
        for (size_t i = 0; i < components->size(); ++i) {
            auto& component = (*components)[i];
            if (!component.is_object()) {
                Fail(place + "/components/" + std::to_string(i), "expected an object");
            }
            component[kOrigin] = place + "/components/" + std::to_string(i);
        }
    }
    if (auto children = object.find("children"); children != object.end()) {
        if (!children->is_array()) {
            Fail(place + "/children", "expected a list");
        }
        for (size_t i = 0; i < children->size(); ++i) {
            MarkOrigins((*children)[i], place + "/children/" + std::to_string(i));
        }
    }
}

/// Applies a scene entry's overrides to a template's object: plain keys replace, components merge by type,
/// children merge by name.
void Merge(Json& base, const Json& overrides) {
    for (auto& [key, value] : overrides.items()) {
        // Already followed by `Expand`; copying it would make the merged object look like an
        // unexpanded entry.
        if (key == "template") {
            continue;
        }
        if (key == "components") {
            // Indexing creates the key as null when the template has no components; the next step
            // turns that into an empty list.
            auto& list = base["components"];
            if (!list.is_array()) {
                list = Json::array();
            }
            for (auto& component : value) {
                auto type = component.value("type", std::string());
                // Finds the first component of the same type. When a template has two of one type,
                // an override changes just the first.
                auto match = std::find_if(list.begin(), list.end(),
                                          [&](const Json& c) { return c.value("type", std::string()) == type; });
                if (match == list.end()) {
                    list.push_back(component);
                } else {
                    // Fields are replaced whole, lists and records included: a template's size [1,
                    // 2] overridden by [5, 5] becomes [5, 5]. The origin stamp is copied as well,
                    // so later messages point to the overriding entry.
                    for (auto& [field, fieldValue] : component.items()) {
                        (*match)[field] = fieldValue;
                    }
                }
            }
        } else if (key == "children") {
            auto& list = base["children"];
            if (!list.is_array()) {
                list = Json::array();
            }
            for (auto& child : value) {
                auto name = child.value("name", std::string());
                // A child without a name cannot say whom it overrides, so it is always added as a
                // new one.
                auto match = name.empty() ? list.end() : std::find_if(list.begin(), list.end(), [&](const Json& c) {
                    return c.value("name", std::string()) == name;
                });
                // A child that names a template is a new instance, added even if its name is
                // taken. It is still unexpanded at this point; `Expand` handles it after the
                // merge.
                if (match == list.end() || child.contains("template")) {
                    list.push_back(child);
                } else {
                    Merge(*match, child);
                }
            }
        } else {
            // Covers the origin stamp too, so problems of a merged object are reported at the
            // entry that used the template.
            base[key] = value;
        }
    }
}

}  // namespace

SceneLoader::SceneLoader(Engine& engine) : _engine(engine), _impl(std::make_unique<Impl>()) {
    // Until another resolver is set, "Default" is the one known layer name. The -1 for others is
    // turned into an error by `ReadObjectKeys`.
    _layerResolver = [](std::string_view name) { return name == "Default" ? 0 : -1; };
}

// Defined here because `unique_ptr` can delete `Impl` only where its full definition is visible.
SceneLoader::~SceneLoader() = default;

namespace {

// Holds the state of one load. The order is `Expand`, then `Build` for the root objects, then a
// single `BindAll`. It keeps references to its arguments, the layer resolver included, so it must
// not outlive them.
class Builder {
public:
    Builder(Engine& engine, Content& content, SceneLoader::Impl& impl,
            const std::function<int(std::string_view)>& layers)
        : _engine(engine), _content(content), _impl(impl), _layers(layers) {}

    // Returns a reference into the map, which stays valid while nested templates are added,
    // because `std::map` does not move its entries. `place` is where the template was asked for,
    // so a missing one is reported there.
    const Json& Template(std::string_view key, const std::string& place) {
        if (auto found = _impl.templates.find(key); found != _impl.templates.end()) {
            return found->second;
        }
        if (!_content.Exists(std::string(key)) || _content.Resolve(key, {".json"}).empty()) {
            Fail(place, "no template '" + std::string(key) + "'");
        }
        auto text = _content.ReadText(key, ".json");
        Json parsed = ParseFile(_content, key, text);
        MarkOrigins(parsed, std::string(key) + ".json: ");
        return _impl.templates.emplace(std::string(key), std::move(parsed)).first->second;
    }

    /// Replaces template entries by their merged objects, all the way down.
    Json Expand(const Json& entry, int depth = 0) {
        std::string place = OriginOf(entry, "?");
        // Stops a template that includes itself. The depth grows with templates and with child
        // levels alike, so plain children nested beyond 32 levels are refused as well.
        if (depth > 32) {
            Fail(place, "templates nest too deeply (does one include itself?)");
        }
        Json result;
        if (auto key = entry.find("template"); key != entry.end()) {
            if (!key->is_string()) {
                Fail(place + "/template", "expected a template key");
            }
            // The template is expanded first and the entry merged on top, so the outermost
            // override wins: if A uses B and a scene uses A, values go B, then A, then the scene.
            result = Expand(Template(key->get<std::string>(), place + "/template"), depth + 1);
            Merge(result, entry);
            // Marks the root of an instance, which `Build` uses as the scope for looking up names.
            result["$instance"] = true;
        } else {
            result = entry;
        }
        // Runs after the merge to catch children that the entry added. Those from the template
        // were expanded already and carry no "template" key, so the second pass changes nothing in
        // them.
        if (auto children = result.find("children"); children != result.end()) {
            for (auto& child : *children) {
                child = Expand(child, depth + 1);
            }
        }
        return result;
    }

    // Creates the object, then its components, then its children, depth first. `scope` is the
    // nearest enclosing template instance, or null outside of one.
    std::shared_ptr<GameObject> Build(const Json& node, Scene& scene, GameObject* parent,
                                      const std::shared_ptr<GameObject>& scope) {
        std::string place = OriginOf(node, "?");
        static const std::set<std::string> kKeys = {"name",  "tag", "layer",    "active",     "position", "rotation",
                                                    "scale", "z",   "template", "components", "children", "$instance"};
        for (auto& [key, value] : node.items()) {
            // Unknown keys raise an error, so a misspelt "postion" is not silently ignored.
            if (!IsComment(key) && !kKeys.contains(key)) {
                Fail(place, "unknown key '" + key + "'");
            }
        }
        auto object = _engine.GetWorld().CreateObject(node.value("name", std::string("Object")), scene, parent);
        // An instance root opens a new scope for itself and what is below it; other objects
        // inherit theirs. A template nested in another thus looks up names in its own part first.
        auto ownScope = node.contains("$instance") ? object : scope;
        ReadObjectKeys(node, *object, place);
        if (auto components = node.find("components"); components != node.end()) {
            for (auto& entry : *components) {
                AddComponent(entry, *object, ownScope);
            }
        }
        if (auto children = node.find("children"); children != node.end()) {
            for (auto& child : *children) {
                Build(child, scene, object.get(), ownScope);
            }
        }
        return object;
    }

    // Must run after the last `Build`, since a reference may name an object that comes later in
    // the file. It binds the queue in the order of reading and stops at the first failure.
    void BindAll(Scene& scene) {
        for (auto& pending : _pending) {
            auto owner = pending.owner.lock();
            GameObject* target =
                Resolve(pending.ref.path, *owner, pending.scope.lock().get(), scene, pending.ref.place);
            if (target == nullptr) {
                Fail(pending.ref.place, "no object '" + pending.ref.path + "'");
            }
            // The object was found but the slot refused it; `expected` supplies the type name for
            // the message.
            if (!pending.ref.slot.bind(*target)) {
                Fail(pending.ref.place,
                     "'" + pending.ref.path + "' has no " + BareTypeName(pending.ref.slot.expected) + " component");
            }
        }
        _pending.clear();
    }

private:
    // Applies just the keys that are present, so the others keep the defaults of a new object. The
    // `contains` tests are needed: reading a missing key of a const JSON object with `[]` is
    // undefined.
    void ReadObjectKeys(const Json& node, GameObject& object, const std::string& place) {
        auto& transform = object.GetTransform();
        auto number = [&](const char* key) {
            auto& value = node.at(key);
            if (!value.is_number() || !std::isfinite(value.get<double>())) {
                Fail(place + "/" + key, "expected a number");
            }
            return value.get<float>();
        };
        // A single number stands for both axes: "scale": 2 gives (2, 2), and [2, 3] gives (2, 3).
        auto pair = [&](const char* key) {
            auto& value = node.at(key);
            if (value.is_number()) {
                float both = number(key);
                return Vec2{both, both};
            }
            if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
                Fail(place + "/" + key, "expected [x, y]");
            }
            return Vec2{value[0].get<float>(), value[1].get<float>()};
        };
        if (node.contains("tag")) {
            if (!node["tag"].is_string()) {
                Fail(place + "/tag", "expected a text");
            }
            object.SetTag(node["tag"].get<std::string>());
        }
        if (node.contains("layer")) {
            auto& layer = node["layer"];
            // Takes a number or a name. Other types and unknown names become -1 and fail the range
            // check, which admits 0 to 31.
            int id = layer.is_number_integer() ? layer.get<int>()
                                               : (layer.is_string() ? _layers(layer.get<std::string>()) : -1);
            if (id < 0 || id > 31) {
                Fail(place + "/layer", "no layer " + layer.dump());
            }
            object.SetLayer(id);
        }
        if (node.contains("active")) {
            if (!node["active"].is_boolean()) {
                Fail(place + "/active", "expected true or false");
            }
            object.SetActive(node["active"].get<bool>());
        }
        if (node.contains("position")) {
            transform.SetLocalPosition(pair("position"));
        }
        if (node.contains("rotation")) {
            transform.SetLocalRotation(number("rotation"));
        }
        if (node.contains("scale")) {
            transform.SetLocalScale(pair("scale"));
        }
        if (node.contains("z")) {
            transform.SetZ(number("z"));
        }
    }

    // Creates the component by its type name, fills its fields and queues its references. The
    // entry must be expanded already, as its fields are read directly.
    void AddComponent(const Json& entry, GameObject& object, const std::shared_ptr<GameObject>& scope) {
        std::string place = OriginOf(entry, "?");
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) {
            Fail(place, "a component needs a \"type\"");
        }
        auto name = type->get<std::string>();
        auto component = _engine.Components().Create(name);
        if (component == nullptr) {
            Fail(place, "unknown component '" + name + "'");
        }
        std::vector<JsonFieldReader::PendingRef> refs;
        JsonFieldReader reader(entry, place, _content, refs);
        component->Describe(reader);
        // "type" was read above without the reader, which would otherwise report it as unknown.
        reader.CheckAllUsed({"type"});
        // Comes after `Describe`, so the component joins the object with its fields already set
        // and just its references open.
        object.Attach(component, name);
        auto owner = std::static_pointer_cast<GameObject>(object.shared_from_this());
        for (auto& ref : refs) {
            // Owner and scope are stored with each reference, because the path is resolved later
            // relative to both.
            _pending.push_back({std::move(ref), owner, scope});
        }
    }

    // Walks the whole tree even after a match, since a second object of that name has to raise an
    // error. `found` carries the match between calls, which extends the check over several roots.
    static GameObject* FindUnique(const GameObject& root, std::string_view name, bool includeRoot,
                                  const std::string& place, GameObject*& found) {
        if (includeRoot && root.Name() == name) {
            if (found != nullptr && found != &root) {
                Fail(place, "more than one object is named '" + std::string(name) + "'");
            }
            found = const_cast<GameObject*>(&root);  // NOLINT: the loader owns the objects it builds
        }
        for (auto& child : root.Children()) {
            FindUnique(*child, name, true, place, found);
        }
        return found;
    }

    // Passes null through, so a failed search for the first name ends as "no object" in `BindAll`.
    static GameObject* Descend(GameObject* start, std::string_view rest) {
        return rest.empty() || start == nullptr ? start : start->Find(rest);
    }

    // Understands three forms: "." is the owner itself, "/Menu/Title" is a path from the top of
    // the scene, and "Panel/Title" first finds the one object named "Panel" at any depth, then
    // follows "Title" from it.
    static GameObject* Resolve(const std::string& path, GameObject& owner, GameObject* scope, Scene& scene,
                               const std::string& place) {
        if (path == ".") {
            return &owner;
        }
        if (!path.empty() && path.front() == '/') {
            return scene.Find(std::string_view(path).substr(1));
        }
        auto slash = path.find('/');
        std::string_view head = std::string_view(path).substr(0, slash);
        std::string_view rest =
            slash == std::string::npos ? std::string_view{} : std::string_view(path).substr(slash + 1);
        // The instance is searched first, so two copies of a template may each hold a "Button" and
        // refer to their own. Once the first name matches here, the scene is not tried, even if
        // the rest of the path leads nowhere.
        if (scope != nullptr) {
            GameObject* found = nullptr;
            if (auto* hit = FindUnique(*scope, head, true, place, found)) {
                return Descend(hit, rest);
            }
        }
        GameObject* found = nullptr;
        // Covers all roots with one shared `found`, so a name used under two different roots
        // counts as ambiguous.
        for (auto& root : scene.Roots()) {
            FindUnique(*root, head, true, place, found);
        }
        return Descend(found, rest);
    }

    Engine& _engine;
    Content& _content;
    SceneLoader::Impl& _impl;
    const std::function<int(std::string_view)>& _layers;
    std::vector<SceneLoader::Impl::PendingBinding> _pending;
};

}  // namespace

// Checks the outer structure and stamps origins before it creates the scene, so malformed text
// leaves nothing to undo. `key` names the scene and appears in messages; the file itself is not
// read here.
std::shared_ptr<Scene> SceneLoader::LoadFromText(std::string_view key, std::string_view json) {
    auto& content = _engine.GetModule<Content>();
    std::string file = std::string(key) + ".json: ";
    Json parsed = ParseFile(content, key, json);
    if (!parsed.is_object()) {
        Fail(file, "a scene file holds an object with \"objects\"");
    }
    for (auto& [name, value] : parsed.items()) {
        if (!IsComment(name) && name != "objects") {
            Fail(file, "unknown key '" + name + "'");
        }
    }
    auto objects = parsed.find("objects");
    if (objects == parsed.end() || !objects->is_array()) {
        Fail(file + "/objects", "expected a list of objects");
    }
    for (size_t i = 0; i < objects->size(); ++i) {
        MarkOrigins((*objects)[i], file + "/objects/" + std::to_string(i));
    }

    // One builder for all entries, so that references between different root objects end up in the
    // same queue.
    Builder builder(_engine, content, *_impl, _layerResolver);
    auto& world = _engine.GetWorld();
    auto scene = world.CreateScene(std::string(key));
    // Each path out must call `EndBatch` exactly once: the catch block with an empty list, the
    // normal path with the finished roots.
    world.BeginBatch();
    try {
        for (auto& entry : *objects) {
            builder.Build(builder.Expand(entry), *scene, nullptr, nullptr);
        }
        // Inside the try block, so an unresolved reference also unloads the scene. `EndBatch` gets
        // the roots only after the references are bound.
        builder.BindAll(*scene);
    } catch (...) {
        world.EndBatch({});
        // Removes the half-built scene before the error goes on to the caller.
        world.UnloadScene(scene);
        throw;
    }
    world.EndBatch(scene->Roots());
    return scene;
}

std::shared_ptr<Scene> SceneLoader::Load(std::string_view key) {
    auto& content = _engine.GetModule<Content>();
    if (content.Resolve(key, {".json"}).empty()) {
        throw ContentError(std::string(key) + ": no such scene");
    }
    return LoadFromText(key, content.ReadText(key, ".json"));
}

// Fills a plain record through the same reader as components, with the same checks for types and
// unknown keys. `parsed` has to live until the last check, because the reader points into it.
void SceneLoader::ReadRecord(std::string_view key, const std::function<void(Fields&)>& describe) {
    auto& content = _engine.GetModule<Content>();
    std::string place = std::string(key) + ".json: ";
    Json parsed = ParseFile(content, key, content.ReadText(key, ".json"));
    if (!parsed.is_object()) {
        Fail(place, "expected an object");
    }
    std::vector<JsonFieldReader::PendingRef> refs;
    JsonFieldReader reader(parsed, place, content, refs);
    describe(reader);
    reader.CheckAllUsed();
    // References were just queued by the reader; there are no scene objects to bind them to, so
    // the first one is reported.
    if (!refs.empty()) {
        Fail(refs.front().place, "a configuration record cannot refer to scene objects");
    }
}

// Takes the key by value because the coroutine uses it after the wait, when the caller's string
// may be gone. Load errors arise after that wait, too.
Task<std::shared_ptr<Scene>> SceneLoader::LoadAsync(std::string key) {
    co_await _engine.GetScheduler().NextFrame();
    co_return Load(key);
}

// Unloads before waiting, so the task completes a frame after the unload. The coroutine's own
// `scene` handle keeps the scene object alive until then.
Task<> SceneLoader::UnloadAsync(std::shared_ptr<Scene> scene) {
    _engine.GetWorld().UnloadScene(scene);
    co_await _engine.GetScheduler().NextFrame();
}

std::shared_ptr<GameObject> SceneLoader::Instantiate(std::string_view templateKey, Scene& scene, GameObject* parent) {
    auto& content = _engine.GetModule<Content>();
    Builder builder(_engine, content, *_impl, _layerResolver);
    // Builds the entry a scene file would contain, so instances go through the same expansion,
    // scoping and checks. The origin stamp stands in for a place in a file.
    Json entry = {{"template", std::string(templateKey)}, {kOrigin, std::string(templateKey) + " (instantiated)"}};
    auto& world = _engine.GetWorld();
    world.BeginBatch();
    std::shared_ptr<GameObject> object;
    try {
        object = builder.Build(builder.Expand(entry), scene, parent, nullptr);
        // Names are sought inside the new instance first, then in the whole target scene, so a
        // template can refer to objects that were there before.
        builder.BindAll(scene);
    } catch (...) {
        world.EndBatch({});
        // Set only when `Build` finished and `BindAll` then failed; the new object is destroyed so
        // that it does not stay in the caller's scene.
        if (object != nullptr) {
            world.Destroy(*object);
        }
        throw;
    }
    world.EndBatch({object});
    return object;
}

}  // namespace eng

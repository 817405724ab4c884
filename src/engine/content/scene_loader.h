#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/async/task.h"
#include "engine/content/content.h"
#include "engine/runtime/engine.h"

namespace eng {

class Content;

/// Builds scenes and template instances from the JSON files of the content folder.
///
/// A scene file is `{"objects": [OBJECT, ...]}`; a template file is one OBJECT. An OBJECT has any of "name",
/// "tag", "layer" (a name or a number), "active", "position" [x, y], "rotation" (degrees), "scale" (a number or
/// [x, y]), "z", "components" [{"type": "Name", FIELD: VALUE, ...}], "children" [OBJECT, ...] and "template":
/// a template key whose object it starts from, the rest of the entry overriding it (components by type, children
/// by name). Keys beginning with "//" are comments. Every other key, an unknown component type, an unknown or
/// mistyped field, a missing asset and a reference that finds nothing is a `ContentError` naming the file and
/// the place in it. References are bound after all of a scene's objects exist, and only then do the objects wake.
class SceneLoader final : public EngineModule {
public:
    explicit SceneLoader(Engine& engine);
    ~SceneLoader() override;

    /// Loads the scene file `key` (".json" under content/) as a new scene, now.
    std::shared_ptr<Scene> Load(std::string_view key);
    /// The same, completing on a later frame, never inside the call.
    Task<std::shared_ptr<Scene>> LoadAsync(std::string key);
    /// Unloads a scene: its objects are destroyed at the end of this frame, and the task completes after that.
    Task<> UnloadAsync(std::shared_ptr<Scene> scene);
    /// Builds a scene from JSON text; `key` names it in messages.
    std::shared_ptr<Scene> LoadFromText(std::string_view key, std::string_view json);
    /// A new instance of a template, at the root of `scene` or under `parent`.
    std::shared_ptr<GameObject> Instantiate(std::string_view templateKey, Scene& scene, GameObject* parent = nullptr);

    /// Reads an authored record (a configuration asset) from the JSON object in `key`.json through `describe`.
    void ReadRecord(std::string_view key, const std::function<void(Fields&)>& describe);

    /// Turns layer names into numbers; the physics layer installs its own. Unknown names yield -1.
    void SetLayerResolver(std::function<int(std::string_view)> resolver) { _layerResolver = std::move(resolver); }

    struct Impl;  // parsed templates, kept between loads

private:
    Engine& _engine;

    std::function<int(std::string_view)> _layerResolver;
    std::unique_ptr<Impl> _impl;
};

}  // namespace eng

namespace eng {

/// Lets `Content::Load<T>(key)` read configuration records of type `T` (a class with `Describe`) from JSON.
template <class T>
void RegisterRecordAssets(Engine& engine) {
    auto* loader = &engine.GetModule<SceneLoader>();
    engine.GetModule<Content>().RegisterLoader<T>({".json"}, [loader](const AssetSource& source) {
        auto record = std::make_shared<T>();
        loader->ReadRecord(source.key, [&](Fields& fields) { record->Describe(fields); });
        return record;
    });
}

}  // namespace eng

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <typeindex>

#include "core/scenes/scene_helper.h"
#include "engine/content/asset.h"
#include "engine/content/scene_loader.h"
#include "engine/runtime/engine.h"

namespace lv {

/// A cache of separately loaded content scenes keyed by a controller interface type: a scene reference is registered
/// per type, loaded on the first get, cached until released, and never unloaded once pinned. The screen and popup
/// loaders build on it.
template <class TSceneController>
class SceneCache {
public:
    using OnLoad = std::function<eng::Task<>(TSceneController&)>;

    void SetOnLoadAction(OnLoad onLoad) { _onLoad = std::move(onLoad); }

    template <class T>
    void RegisterScene(eng::ContentRef sceneReference) {
        if (_scenes.contains(typeid(T))) {
            throw eng::Error("Scene " + StateName<T>() + " is already registered");
        }
        _scenes.emplace(typeid(T), std::move(sceneReference));
    }

    /// The controller, loading its scene first unless it is loaded. A get while the same scene is loading waits for
    /// that load; one while it is unloading waits for the unload and then loads the scene anew.
    template <class T>
    eng::Task<eng::Ref<T>> GetSceneController() {
        std::type_index type = typeid(T);
        while (_busy.contains(type)) {
            co_await eng::Engine::Current().GetScheduler().NextFrame();
        }
        if (auto loaded = _loadedScenes.find(type); loaded != _loadedScenes.end()) {
            co_return loaded->second.controller.template As<T>();
        }
        co_return co_await LoadScene<T>();
    }

    template <class T>
    eng::Task<> ReleaseScene() {
        if (_nonUnloadableScenes.contains(typeid(T))) {
            co_return;
        }
        co_await UnloadScene<T>();
    }

    template <class T>
    eng::Task<> LoadAndMakeNonUnloadable() {
        _nonUnloadableScenes.insert(typeid(T));
        co_await LoadScene<T>();
    }

    template <class T>
    [[nodiscard]] bool IsLoaded() const {
        return _loadedScenes.contains(typeid(T));
    }

private:
    struct Loaded {
        eng::Ref<TSceneController> controller;
        std::shared_ptr<eng::Scene> scene;
    };

    /// Marks a type as loading or unloading for as long as it lives.
    struct BusyMark {
        std::set<std::type_index>* busy;
        std::type_index type;
        BusyMark(std::set<std::type_index>* set, std::type_index t) : busy(set), type(t) { busy->insert(type); }
        BusyMark(const BusyMark&) = delete;
        BusyMark& operator=(const BusyMark&) = delete;
        ~BusyMark() { busy->erase(type); }
    };

    template <class T>
    eng::Task<eng::Ref<T>> LoadScene() {
        std::type_index type = typeid(T);
        auto reference = _scenes.find(type);
        if (reference == _scenes.end()) {
            throw std::out_of_range("The given key '" + StateName<T>() + "' was not present in the dictionary");
        }
        auto& loader = eng::Engine::Current().GetModule<eng::SceneLoader>();
        eng::Ref<T> controller;
        {
            BusyMark mark(&_busy, type);
            auto scene = co_await loader.LoadAsync(reference->second.key);
            try {
                controller = SceneHelper::GetRoot<T>(*scene);
            } catch (...) {
                loader.UnloadAsync(scene).Forget();
                throw;
            }
            _loadedScenes[type] = Loaded{controller, scene};
        }
        if (_onLoad) {
            co_await _onLoad(*controller);
        }
        co_return controller;
    }

    template <class T>
    eng::Task<> UnloadScene() {
        std::type_index type = typeid(T);
        if (auto loaded = _loadedScenes.find(type); loaded != _loadedScenes.end()) {
            BusyMark mark(&_busy, type);
            auto scene = loaded->second.scene;
            co_await eng::Engine::Current().GetModule<eng::SceneLoader>().UnloadAsync(scene);
        }
        _loadedScenes.erase(type);
    }

    std::map<std::type_index, eng::ContentRef> _scenes;
    std::map<std::type_index, Loaded> _loadedScenes;
    std::set<std::type_index> _nonUnloadableScenes;
    std::set<std::type_index> _busy;
    OnLoad _onLoad;
};

}  // namespace lv

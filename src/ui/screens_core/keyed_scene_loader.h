#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "core/scenes/scene_cache.h"
#include "engine/async/task.h"
#include "engine/content/asset.h"
#include "engine/core/errors.h"
#include "engine/core/type_name.h"

namespace lv {

/// Scenes looked up by the interface of their root controller (a screen's or a popup's), loaded through one scene
/// cache that initialises each controller once after its scene loads. Everything asked before `MarkInitialized`
/// raises "Not initialized"; a key never registered raises the dictionary's "was not present".
template <class Base>
class KeyedSceneLoader {
public:
    /// Drops every registration and starts a fresh cache that runs `onLoad` on each loaded controller.
    void Reset(std::function<eng::Task<>(Base&)> onLoad) {
        _entries.clear();
        _initialized = false;
        _sceneCache = std::make_unique<SceneCache<Base>>();
        _sceneCache->SetOnLoadAction(std::move(onLoad));
    }
    template <class T>
    void Register(const eng::ContentRef& scene) {
        _sceneCache->template RegisterScene<T>(scene);
        auto* cache = _sceneCache.get();
        _entries[typeid(T)] = Entry{
            [cache]() -> eng::Task<eng::Ref<Base>> { co_return co_await cache->template GetSceneController<T>(); },
            [cache]() { return cache->template ReleaseScene<T>(); }};
    }
    [[nodiscard]] SceneCache<Base>& Cache() { return *_sceneCache; }
    void MarkInitialized() { _initialized = true; }
    [[nodiscard]] bool IsInitialized() const { return _initialized; }

    eng::Task<eng::Ref<Base>> Get(std::type_index type) { return EntryFor(type).get(); }
    eng::Task<> Release(std::type_index type) { return EntryFor(type).release(); }

private:
    struct Entry {
        std::function<eng::Task<eng::Ref<Base>>()> get;
        std::function<eng::Task<>()> release;
    };
    const Entry& EntryFor(std::type_index type) const {
        if (!_initialized) {
            throw eng::Error("Not initialized");
        }
        auto entry = _entries.find(type);
        if (entry == _entries.end()) {
            throw std::out_of_range("The given key '" + eng::Demangle(type.name()) +
                                    "' was not present in the dictionary");
        }
        return entry->second;
    }

    std::unique_ptr<SceneCache<Base>> _sceneCache;
    std::map<std::type_index, Entry> _entries;
    bool _initialized = false;
};

}  // namespace lv

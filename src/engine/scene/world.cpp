/*
 * Takes each component through Awake, OnEnable, Start, the per-frame calls, OnDisable and
 * OnDestroy. Flags on the component record which calls were made, so the paths that attach,
 * activate, enable and destroy can overlap without repeating one. Destroy only marks and queues;
 * ProcessDestruction makes the final calls and then takes the dead out of the lists. User code
 * runs inside many of these steps, which is why several loops copy their list or walk it by index.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <exception>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace eng {
namespace {

/// Runs one lifecycle call; an error in one component is logged and does not stop the others.
template <class F>
void Guarded(Engine& engine, Component& component, const char* what, F&& call) {
    // A call that stops with OperationCanceled is neither logged nor reported as an error.
    try {
        call();
    } catch (const OperationCanceled&) {
    } catch (const std::exception& e) {
        auto object = component.IsDestroyed() ? std::string("?") : component.Object().Path();
        LogError("{} of {} on '{}' failed: {}", what, component.TypeName(), object, e.what());
        engine.ReportError();
    }
}

}  // namespace

World::~World() {
    DestroyAll();
}

std::shared_ptr<Scene> World::CreateScene(std::string key) {
    auto scene = std::make_shared<Scene>(*this, std::move(key));
    _scenes.push_back(scene);
    return scene;
}

void World::UnloadScene(const std::shared_ptr<Scene>& scene) {
    if (scene->_unloaded) {
        return;
    }
    // Destroy only marks and queues, so _roots does not change during this loop;
    // ProcessDestruction empties it later.
    for (auto& root : scene->_roots) {
        Destroy(*root);
    }
    scene->_unloaded = true;
}

std::shared_ptr<GameObject> World::CreateObject(std::string name, Scene& scene, GameObject* parent) {
    auto object = std::make_shared<GameObject>(*this, std::move(name));
    object->_scene = std::static_pointer_cast<Scene>(scene.shared_from_this());
    if (parent != nullptr) {
        object->_parent = std::static_pointer_cast<GameObject>(parent->shared_from_this());
        parent->_children.push_back(object);
    } else {
        scene._roots.push_back(object);
    }
    return object;
}

void World::OnComponentAttached(const std::shared_ptr<Component>& component) {
    _live.push_back(component);
    if (_batchDepth == 0) {
        EnableIfActive(*component);
    }
}

void World::EndBatch(const std::vector<std::shared_ptr<GameObject>>& roots) {
    if (--_batchDepth > 0) {
        return;
    }
    for (auto& root : roots) {
        Activate(*root);
    }
}

// Brings a component as far as its present state allows and may be called repeatedly: Awake needs
// only an active object, OnEnable also needs the component enabled, and Start is left to
// RunStarts.
void World::EnableIfActive(Component& component) {
    auto& object = component.Object();
    if (!object.ActiveInHierarchy() || component._destroying) {
        return;
    }
    if (!component._awoken) {
        component._awoken = true;
        Guarded(*_engine, component, "Awake", [&] { component.Awake(); });
    }
    // Checked anew because Awake may have disabled or destroyed the component or deactivated its
    // object.
    if (component._enabled && !component._enabledCalled && !component._destroying && object.ActiveInHierarchy()) {
        // Set before the call, so that OnEnabledChanged, if reached from within OnEnable, sees
        // that an OnDisable is due.
        component._enabledCalled = true;
        Guarded(*_engine, component, "OnEnable", [&] { component.OnEnable(); });
    }
    // A component may be queued more than once before it starts; RunStarts skips the repeats.
    if (!component._started) {
        _toStart.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
    }
}

void World::Activate(GameObject& object) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // Copies: a lifecycle call may add components or children.
    auto components = object._components;
    for (auto& component : components) {
        EnableIfActive(*component);
    }
    auto children = object._children;
    for (auto& child : children) {
        Activate(*child);
    }
}

void World::Deactivate(GameObject& object) {
    auto components = object._components;
    for (auto& component : components) {
        // Only a set flag is acted on, and it is cleared before the call, so each OnDisable
        // answers one OnEnable.
        if (component->_enabledCalled) {
            component->_enabledCalled = false;
            Guarded(*_engine, *component, "OnDisable", [&] { component->OnDisable(); });
        }
    }
    auto children = object._children;
    for (auto& child : children) {
        Deactivate(*child);
    }
}

void World::OnActiveChanged(GameObject& object) {
    if (object.ActiveInHierarchy()) {
        Activate(object);
    } else {
        Deactivate(object);
    }
}

void World::OnEnabledChanged(Component& component) {
    if (component._enabled) {
        EnableIfActive(component);
    } else if (component._enabledCalled) {
        component._enabledCalled = false;
        Guarded(*_engine, component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void World::Destroy(GameObject& object) {
    if (object.IsDestroying()) {
        return;
    }
    MarkDestroying(object);
    _objectsToDestroy.push_back(std::static_pointer_cast<GameObject>(object.shared_from_this()));
}

void World::Destroy(GameObject& object, double delaySeconds) {
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    // Nothing is marked yet, so the object lives on normally until then: at scaled time 10, a
    // delay of 2 is stored as 12. The weak pointer does not keep it alive.
    _delayed.push_back({_engine->GetTime().ScaledTime() + delaySeconds,
                        std::static_pointer_cast<GameObject>(object.shared_from_this())});
}

void World::Destroy(Component& component) {
    if (component._destroying || component._destroyed) {
        return;
    }
    component._destroying = true;
    _componentsToDestroy.push_back(std::static_pointer_cast<Component>(component.shared_from_this()));
}

// Marks the whole subtree but queues none of it: FinishDestroy reaches the descendants from the
// queued object. The marks also keep EnableIfActive from waking anything in it.
void World::MarkDestroying(GameObject& object) {
    object._destroying = true;
    for (auto& component : object._components) {
        component->_destroying = true;
    }
    for (auto& child : object._children) {
        MarkDestroying(*child);
    }
}

template <class F>
void World::ForEachLive(F&& call) {
    // Components added during the pass wait for their start; the list only grows while iterating.
    size_t count = _live.size();
    for (size_t i = 0; i < count && i < _live.size(); ++i) {
        // Fetched by index and held by a shared pointer, because a component attached during the
        // call can make _live reallocate.
        auto component = _live[i];
        // A component marked for destruction still gets its calls until FinishDestroy has run.
        if (component->_started && !component->_destroyed && component->_enabledCalled) {
            call(*component);
        }
    }
}

void World::RunFixedUpdate() {
    ForEachLive([&](Component& c) { Guarded(*_engine, c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
}

void World::RunStarts() {
    // The size is read anew on each turn, so components queued by a Start are handled in this same
    // pass.
    for (size_t i = 0; i < _toStart.size(); ++i) {
        auto component = _toStart[i].lock();
        if (component == nullptr || component->_started || component->_destroyed) {
            continue;
        }
        if (!component->IsActiveAndEnabled()) {
            continue;  // started when it is enabled again
        }
        component->_started = true;
        Guarded(*_engine, *component, "Start", [&] { component->Start(); });
    }
    _toStart.clear();
}

void World::RunUpdate() {
    ForEachLive([&](Component& c) { Guarded(*_engine, c, "Update", [&] { c.Update(); }); });
}

void World::RunLateUpdate() {
    ForEachLive([&](Component& c) { Guarded(*_engine, c, "LateUpdate", [&] { c.LateUpdate(); }); });
}

// OnDisable and OnDestroy are sent only if their counterparts ran: a component that never woke
// gets neither.
void World::FinishDestroy(Component& component) {
    if (component._destroyed) {
        return;
    }
    component._destroying = true;
    if (component._enabledCalled) {
        component._enabledCalled = false;
        Guarded(*_engine, component, "OnDisable", [&] { component.OnDisable(); });
    }
    if (component._awoken) {
        Guarded(*_engine, component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    // Set after the callbacks, so they still see a component that is not destroyed, and before the
    // cleanup and cancellation, which see one that is.
    component._destroyed = true;
    component.DisposeOwned();
    if (component._destroySource != nullptr) {
        component._destroySource->Cancel();
    }
}

void World::FinishDestroy(GameObject& object) {
    if (object._destroyed) {
        return;
    }
    object._destroying = true;
    auto components = object._components;
    for (auto& component : components) {
        FinishDestroy(*component);
    }
    auto children = object._children;
    for (auto& child : children) {
        FinishDestroy(*child);
    }
    object._destroyed = true;
}

void World::ProcessDestruction() {
    double now = _engine->GetTime().ScaledTime();
    for (size_t i = 0; i < _delayed.size();) {
        if (_delayed[i].at <= now) {
            if (auto object = _delayed[i].object.lock()) {
                Destroy(*object);
            }
            _delayed.erase(_delayed.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    // OnDestroy may destroy more; those go in the same pass.
    while (!_objectsToDestroy.empty() || !_componentsToDestroy.empty()) {
        // Taken out of the members first, so a Destroy made by a callback fills the empty queues
        // for the next turn of the loop.
        auto objects = std::move(_objectsToDestroy);
        _objectsToDestroy.clear();
        auto components = std::move(_componentsToDestroy);
        _componentsToDestroy.clear();
        for (auto& component : components) {
            FinishDestroy(*component);
            if (auto owner = component->_object.lock()) {
                // A component destroyed by itself leaves its owner; those of a destroyed object
                // stay in its list.
                std::erase(owner->_components, component);
            }
        }
        for (auto& object : objects) {
            FinishDestroy(*object);
            auto self = object;
            // Descendants that were not queued themselves stay attached to the object and go with
            // it.
            if (auto* parent = object->Parent()) {
                std::erase(parent->_children, self);
            } else if (auto scene = object->_scene.lock()) {
                std::erase(scene->_roots, self);
            }
        }
    }
    // Done last, when no callback is running, since the loops over _live rely on it not shrinking.
    std::erase_if(_live, [](const std::shared_ptr<Component>& c) { return c->_destroyed; });
    std::erase_if(_scenes, [](const std::shared_ptr<Scene>& s) { return s->_unloaded && s->_roots.empty(); });
}

void World::DestroyAll() {
    for (auto& scene : _scenes) {
        UnloadScene(scene);
    }
    ProcessDestruction();
    _delayed.clear();
    _toStart.clear();
    // What is left was created inside OnDestroy while shutting down.
    for (auto& component : _live) {
        FinishDestroy(*component);
    }
    _live.clear();
    _scenes.clear();
}

}  // namespace eng

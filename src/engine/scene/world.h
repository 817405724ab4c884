#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace eng {

class Engine;

/// Owns the loaded scenes and runs the lifecycle of their objects and components. Objects are added at once
/// and removed at one point of the frame, after everything else has run; per-frame calls go in creation order,
/// so a run with the same inputs calls everything in the same order.
class World {
public:
    explicit World(Engine& engine) : _engine(&engine) {}
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    [[nodiscard]] Engine& GetEngine() const { return *_engine; }

    std::shared_ptr<Scene> CreateScene(std::string key);
    [[nodiscard]] const std::vector<std::shared_ptr<Scene>>& Scenes() const { return _scenes; }
    /// Destroys the scene's objects at the end of this frame.
    void UnloadScene(const std::shared_ptr<Scene>& scene);

    /// A new active object at the root of `scene`, or under `parent` when given.
    std::shared_ptr<GameObject> CreateObject(std::string name, Scene& scene, GameObject* parent = nullptr);
    /// Marks the object, its children and their components for destruction at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(GameObject& object, double delaySeconds);
    void Destroy(Component& component);

    // Frame phases, called by the engine's frame loop.
    void RunFixedUpdate();
    void RunStarts();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestruction();
    /// Destroys everything now, calling `OnDestroy` on every component: the engine is shutting down.
    void DestroyAll();

    /// While a batch is open, new components wait: the scene loader builds a whole scene, binds its references
    /// and only then wakes it, object by object in authored order.
    void BeginBatch() { ++_batchDepth; }
    void EndBatch(const std::vector<std::shared_ptr<GameObject>>& roots);

    // Lifecycle plumbing for objects and components.
    void OnComponentAttached(const std::shared_ptr<Component>& component);
    void OnActiveChanged(GameObject& object);
    void OnEnabledChanged(Component& component);

    [[nodiscard]] size_t LiveComponentCount() const { return _live.size(); }
    [[nodiscard]] uint64_t NextOrder() { return ++_order; }

private:
    void Activate(GameObject& object);
    void Deactivate(GameObject& object);
    void EnableIfActive(Component& component);
    void MarkDestroying(GameObject& object);
    void FinishDestroy(GameObject& object);
    void FinishDestroy(Component& component);
    template <class F>
    void ForEachLive(F&& call);

    Engine* _engine;
    std::vector<std::shared_ptr<Scene>> _scenes;
    std::vector<std::shared_ptr<Component>> _live;
    std::vector<std::weak_ptr<Component>> _toStart;
    std::vector<std::shared_ptr<GameObject>> _objectsToDestroy;
    std::vector<std::shared_ptr<Component>> _componentsToDestroy;
    struct Delayed {
        double at;
        std::weak_ptr<GameObject> object;
    };
    std::vector<Delayed> _delayed;
    uint64_t _order = 0;
    int _batchDepth = 0;
};

}  // namespace eng

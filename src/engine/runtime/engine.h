#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/async/scheduler.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/runtime/time.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/world.h"

namespace eng {

class Engine;

/// A part of the engine that takes its turn in the frame: input, physics, tweens, drawing, audio. Modules run
/// in the order they were added, at each hook.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// Start of the frame: read input.
    virtual void BeginFrame(Engine& engine) {}
    /// After the components' fixed updates of one step.
    virtual void FixedStep(Engine& engine) {}
    /// With the timers and tasks, after `Update`.
    virtual void Animate(Engine& engine) {}
    /// After `LateUpdate`.
    virtual void Draw(Engine& engine) {}
    /// After the end-of-frame waits, before objects are destroyed.
    virtual void EndFrame(Engine& engine) {}
    /// Once, before the world's objects are destroyed at shutdown.
    virtual void Shutdown(Engine& engine) {}
};

/// One running game: clocks, chance, the world of scenes, the waits of the main loop, and the modules. There is
/// no global state beside it: a process may make one, end it and make another. While it exists it is the
/// current engine of its thread, which is what `eng::Delay` and friends use.
class Engine {
public:
    explicit Engine(std::unique_ptr<IClock> clock = std::make_unique<SystemClock>(), uint64_t seed = 0x5EED);
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    /// The engine of this thread; raises when there is none.
    static Engine& Current();
    static bool HasCurrent();

    /// Runs one frame: input, fixed steps, starts, update, timers and tasks and tweens, late update, drawing,
    /// end-of-frame waits, destruction.
    void RunFrame();
    /// Ends everything: waits are cancelled, modules shut down, objects destroyed.
    void Shutdown();

    [[nodiscard]] World& GetWorld() { return _world; }
    [[nodiscard]] Scheduler& GetScheduler() { return _scheduler; }
    [[nodiscard]] Time& GetTime() { return _time; }
    [[nodiscard]] Random& GetRandom() { return _random; }
    /// The seed the random generator started from.
    [[nodiscard]] uint64_t Seed() const { return _seed; }
    [[nodiscard]] IClock& GetClock() { return *_clock; }
    [[nodiscard]] ComponentRegistry& Components() { return _components; }

    template <class T, class... Args>
    T& AddModule(Args&&... args) {
        auto module = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *module;
        _moduleIndex[typeid(T)] = module.get();
        _modules.push_back(std::move(module));
        return ref;
    }
    template <class T>
    [[nodiscard]] T* FindModule() const {
        auto found = _moduleIndex.find(typeid(T));
        return found == _moduleIndex.end() ? nullptr : static_cast<T*>(found->second);
    }
    template <class T>
    [[nodiscard]] T& GetModule() const {
        if (auto* module = FindModule<T>()) {
            return *module;
        }
        throw Error("Engine module is missing");
    }

    /// Errors logged by components and failed tasks nobody awaited, since the start.
    [[nodiscard]] int ErrorCount() const { return _errors; }
    void ReportError() { ++_errors; }

private:
    std::unique_ptr<IClock> _clock;
    uint64_t _seed;
    Random _random;
    Time _time;
    Scheduler _scheduler;
    ComponentRegistry _components;
    std::vector<std::unique_ptr<EngineModule>> _modules;
    std::unordered_map<std::type_index, EngineModule*> _moduleIndex;
    World _world;
    double _lastReal = -1;
    int _errors = 0;
    bool _shutDown = false;
    Engine* _previous = nullptr;
};

/// Waits of the current engine's main loop.
inline Scheduler::WaitAwaiter NextFrame(CancellationToken token = {}) {
    return Engine::Current().GetScheduler().NextFrame(std::move(token));
}
inline Scheduler::WaitAwaiter Delay(double seconds, TimeMode mode = TimeMode::Scaled, CancellationToken token = {}) {
    return Engine::Current().GetScheduler().Delay(seconds, mode, std::move(token));
}
inline Scheduler::WaitAwaiter WaitUntil(std::function<bool()> condition, CancellationToken token = {}) {
    return Engine::Current().GetScheduler().WaitUntil(std::move(condition), std::move(token));
}
inline Scheduler::WaitAwaiter EndOfFrame(CancellationToken token = {}) {
    return Engine::Current().GetScheduler().EndOfFrame(std::move(token));
}

}  // namespace eng

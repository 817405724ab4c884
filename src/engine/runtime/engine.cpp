/*
 * Drives the game loop: each frame advances the clocks, then gives the world, the scheduler and
 * the modules their turns in a fixed order. Engines on one thread nest, each remembering the one
 * it replaced, so they must be destroyed in reverse order of creation.
 */
#include "engine/runtime/engine.h"

#include <algorithm>

namespace eng {
namespace {
thread_local Engine* g_current = nullptr;

void CountFailure(void* owner, std::exception_ptr) {
    static_cast<Engine*>(owner)->ReportError();
}
}  // namespace

Engine::Engine(std::unique_ptr<IClock> clock, uint64_t seed)
    : _clock(std::move(clock)), _seed(seed), _random(seed), _world(*this), _previous(g_current) {
    g_current = this;
    detail::SetUnobservedFailureHandler(&CountFailure, this);
}

Engine::~Engine() {
    // Runs while this engine is still current, so code called during the teardown can use
    // `Current`.
    Shutdown();
    g_current = _previous;
    detail::SetUnobservedFailureHandler(_previous != nullptr ? &CountFailure : nullptr, _previous);
}

Engine& Engine::Current() {
    if (g_current == nullptr) {
        throw Error("No engine is running");
    }
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::RunFrame() {
    if (_shutDown) {
        return;
    }
    double real = _clock->RealSeconds();
    // The first frame has no earlier reading and lasts 0. A clock that steps back also gives 0,
    // and a stall of 3 s counts as 0.1 s.
    double unscaled = _lastReal < 0 ? 0 : std::clamp(real - _lastReal, 0.0, Time::kMaxFrame);
    _lastReal = real;
    _time._unscaledDelta = unscaled;
    _time._delta = unscaled * static_cast<double>(_time._timeScale);
    _time._unscaled += unscaled;
    _time._scaled += _time._delta;
    ++_time._frame;
    _scheduler.BeginFrame(_time._frame);

    for (auto& module : _modules) {
        module->BeginFrame(*this);
    }

    _time._accumulator += _time._delta;
    _time._inFixedStep = true;
    // The tolerance absorbs rounding in the sum. From an empty accumulator, a delta of 0.05 runs
    // two steps and carries 0.01 over.
    while (_time._accumulator >= Time::kFixedStep - 1e-9) {
        _time._accumulator -= Time::kFixedStep;
        _time._fixed += Time::kFixedStep;
        _world.RunFixedUpdate();
        for (auto& module : _modules) {
            module->FixedStep(*this);
        }
    }
    // The tolerance can leave a tiny negative remainder, which would make `Interpolation`
    // negative.
    _time._accumulator = std::max(0.0, _time._accumulator);
    _time._inFixedStep = false;

    _world.RunStarts();
    _world.RunUpdate();
    _scheduler.Tick(_time._scaled, _time._unscaled);
    for (auto& module : _modules) {
        module->Animate(*this);
    }
    _world.RunLateUpdate();
    for (auto& module : _modules) {
        module->Draw(*this);
    }
    _scheduler.TickEndOfFrame();
    for (auto& module : _modules) {
        module->EndFrame(*this);
    }
    _world.ProcessDestruction();
}

void Engine::Shutdown() {
    if (_shutDown) {
        return;
    }
    // Set first, so a nested call returns at once.
    _shutDown = true;
    _scheduler.Shutdown();
    for (auto& module : _modules) {
        module->Shutdown(*this);
    }
    _world.DestroyAll();
    // Hooks run by the two steps above may have added new waits.
    _scheduler.Shutdown();
    // Modules go last and newest first: what the world held may have used them until now.
    while (!_modules.empty()) {
        _modules.pop_back();
    }
    // The index holds raw pointers to the modules just freed.
    _moduleIndex.clear();
}

}  // namespace eng

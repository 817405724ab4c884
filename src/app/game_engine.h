#pragma once

#include <cstdint>
#include <memory>

#include "app/launch_options.h"
#include "engine/core/clock.h"
#include "engine/runtime/engine.h"

namespace lv {

/// How to build the game's engine: the game's own run uses the device clock and a window; the driver and tests use a
/// virtual clock, a fixed seed and no window.
struct EngineOptions {
    LaunchOptions launch;
    bool headless = false;
    uint64_t seed = 0;
    std::unique_ptr<eng::IClock> clock;  // the system clock when empty
};

/// An engine with every module the game uses, in frame order, and every component type registered.
std::unique_ptr<eng::Engine> CreateGameEngine(EngineOptions options);

/// Registers the components that scene files may name, engine's and game's.
void RegisterAllComponents(eng::ComponentRegistry& registry);

}  // namespace lv

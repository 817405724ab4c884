#pragma once

#include "engine/runtime/engine.h"

namespace lv {

/// Lets scene files name the interface kit, the screen and popup bases' parts, the toast view and the loading
/// overlay, and lets content load the panel animations and canvas orders.
void RegisterUiComponents(eng::Engine& engine);

}  // namespace lv

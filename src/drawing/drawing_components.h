#pragma once

#include "engine/scene/component_registry.h"

namespace lv {

/// The line drawing's components, for scene files.
void RegisterDrawingComponents(eng::ComponentRegistry& registry);

}  // namespace lv

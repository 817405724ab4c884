#pragma once

#include "engine/scene/component_registry.h"

namespace lv {

/// The level contexts and the solution line, for scene files.
void RegisterGameplayComponents(eng::ComponentRegistry& registry);

}  // namespace lv

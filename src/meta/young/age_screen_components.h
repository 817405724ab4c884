#pragma once

#include "engine/scene/component_registry.h"

namespace lv {

/// The age screen's components, for scene files.
void RegisterAgeScreenComponents(eng::ComponentRegistry& registry);

}  // namespace lv

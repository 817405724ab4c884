#pragma once

#include "engine/scene/component_registry.h"

namespace lv {

/// The cat's components, by the names scene files give them.
void RegisterPlayerComponents(eng::ComponentRegistry& registry);

}  // namespace lv

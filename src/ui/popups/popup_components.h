#pragma once

#include "engine/scene/component_registry.h"

namespace lv {

/// Lets scene files name the popups, the reaction cat's view and the house card.
void RegisterPopupComponents(eng::ComponentRegistry& registry);

}  // namespace lv

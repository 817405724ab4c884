#pragma once

#include "engine/scene/component_registry.h"

namespace eng {

/// Lets scene files name "Camera", "SpriteRenderer" and "LineRenderer".
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace eng

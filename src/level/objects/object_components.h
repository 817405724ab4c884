#pragma once

namespace eng {
class ComponentRegistry;
}

namespace lv {

/// Registers the moving and released level objects for scene files.
void RegisterObjectComponents(eng::ComponentRegistry& registry);

}  // namespace lv

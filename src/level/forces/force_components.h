#pragma once

namespace eng {
class ComponentRegistry;
}

namespace lv {

/// Registers the wind zone and the black hole for scene files.
void RegisterForceComponents(eng::ComponentRegistry& registry);

}  // namespace lv

#pragma once

namespace eng {
class ComponentRegistry;
}

namespace lv {

/// Registers the spawner, the bee and their helpers for scene files under their class names.
void RegisterEnemyComponents(eng::ComponentRegistry& registry);

}  // namespace lv

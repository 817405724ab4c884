#pragma once

namespace eng {
class ComponentRegistry;
}

namespace lv {

/// Registers the spawner, the bee, its look, its destruction effect and the enemies' eyes for scene files.
void RegisterEnemyComponents(eng::ComponentRegistry& registry);

}  // namespace lv

#pragma once

namespace eng {
class ComponentRegistry;
}

namespace lv {

/// Registers the spawner, the bee with its look and destruction effect, the enemies' eyes, the bat with its
/// spawner's setup, and the lava marker for scene files.
void RegisterEnemyComponents(eng::ComponentRegistry& registry);

}  // namespace lv

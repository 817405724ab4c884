#pragma once

namespace eng {
class ComponentRegistry;
}

namespace lv {

/// Registers the spawner, the bee, its look, its destruction effect, the enemies' eyes, the water's eel and piranha
/// and the random-point area they swim in for scene files.
void RegisterEnemyComponents(eng::ComponentRegistry& registry);

}  // namespace lv

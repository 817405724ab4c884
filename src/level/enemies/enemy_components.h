#pragma once

namespace eng {
class ComponentRegistry;
}

namespace lv {

/// Registers the spawner, the bee with its look and destruction effect, the enemies' eyes, the water's eel and
/// piranha with the random-point area they swim in, the bat with its spawner's setup, and the lava marker for scene
/// files.
void RegisterEnemyComponents(eng::ComponentRegistry& registry);

}  // namespace lv

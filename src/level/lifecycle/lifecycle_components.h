#pragma once

namespace eng {
class ComponentRegistry;
}

namespace lv {

/// Registers the objects that follow the game's lifecycle (appearing, vanishing and fragile obstacles, the start
/// banner, the clouds over a hit cat) and the developer overlays for scene files.
void RegisterLifecycleComponents(eng::ComponentRegistry& registry);

}  // namespace lv

#pragma once

namespace eng {
class ComponentRegistry;
}

namespace lv {

/// Registers the hook, the masked man and the ghost area for scene files.
void RegisterHazardComponents(eng::ComponentRegistry& registry);

}  // namespace lv

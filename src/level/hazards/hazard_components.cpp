/*
 * Links names in scene files to the hazard component types, so each string must stay as the scene
 * files spell it.
 */
#include "level/hazards/hazard_components.h"

#include "engine/scene/component_registry.h"
#include "level/hazards/ghost_area_controller.h"
#include "level/hazards/hook.h"
#include "level/hazards/masked_man.h"

namespace lv {

void RegisterHazardComponents(eng::ComponentRegistry& registry) {
    registry.Register<Hook>("Hook");
    registry.Register<MaskedMan>("MaskedMan");
    registry.Register<GhostAreaController>("GhostAreaController");
}

}  // namespace lv

/*
 * Binds each force zone class to the name under which the component registry knows it.
 */
#include "level/forces/force_components.h"

#include "engine/scene/component_registry.h"
#include "level/forces/air_zone.h"
#include "level/forces/blackhole.h"

namespace lv {

void RegisterForceComponents(eng::ComponentRegistry& registry) {
    registry.Register<AirZone>("AirZone");
    registry.Register<Blackhole>("Blackhole");
}

}  // namespace lv

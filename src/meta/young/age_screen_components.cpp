/*
 * Ties the component types to name strings; this has to run before a scene that uses those names
 * is loaded.
 */
#include "meta/young/age_screen_components.h"

#include "meta/young/age_option.h"
#include "meta/young/neutral_screen_manager.h"
#include "meta/young/snap_scrolling.h"

namespace lv {

void RegisterAgeScreenComponents(eng::ComponentRegistry& registry) {
    registry.Register<NeutralScreenManager>("NeutralScreenManager");
    registry.Register<SnapScrolling>("SnapScrolling");
    registry.Register<AgeOption>("AgeOption");
}

}  // namespace lv

/*
 * Makes this folder's moving, tied and released components available by name through the component
 * registry.
 */
#include "level/objects/object_components.h"

#include "engine/scene/component_registry.h"
#include "level/objects/background_flyers.h"
#include "level/objects/line_ties.h"
#include "level/objects/meteor_trail.h"
#include "level/objects/moving_object.h"
#include "level/objects/on_game_start_gravity_enabler.h"

namespace lv {

// The strings are the names scene files use, so they must stay the same even if a class is
// renamed. RectArea, which BackgroundFlyingObjects needs, is registered separately by
// RegisterRandomAreaComponents.
void RegisterObjectComponents(eng::ComponentRegistry& registry) {
    registry.Register<MovingObject>("MovingObject");
    registry.Register<OnGameStartGravityEnabler>("OnGameStartGravityEnabler");
    registry.Register<MeteorTrail>("MeteorTrail");
    registry.Register<BackgroundFlyingObjects>("BackgroundFlyingObjects");
    registry.Register<FollowLineSide>("FollowLineSide");
    registry.Register<LineFollow>("LineFollow");
    registry.Register<LineBreaker>("LineBreaker");
}

}  // namespace lv

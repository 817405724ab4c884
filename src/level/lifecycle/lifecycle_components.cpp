/*
 * Binds each lifecycle component and developer overlay to the name under which scene files refer
 * to it.
 */
#include "level/lifecycle/lifecycle_components.h"

#include "engine/scene/component_registry.h"
#include "level/lifecycle/dev_ui.h"
#include "level/lifecycle/game_followers.h"
#include "level/lifecycle/level_start_message.h"
#include "level/lifecycle/spawn_cloud_on_lose.h"

namespace lv {

// The strings are separate from the C++ class names: a class can be renamed while its string
// stays, but a changed string no longer matches scenes that use the old one.
void RegisterLifecycleComponents(eng::ComponentRegistry& registry) {
    registry.Register<DisableAfterGameStart>("DisableAfterGameStart");
    registry.Register<EnableAfterGameStart>("EnableAfterGameStart");
    registry.Register<DisableOnHit>("DisableOnHit");
    registry.Register<ScaleUpAfterGameStart>("ScaleUpAfterGameStart");
    registry.Register<LevelStartMessage>("LevelStartMessage");
    registry.Register<RotateToMovementDirection>("RotateToMovementDirection");
    registry.Register<SpawnCloudOnLose>("SpawnCloudOnLose");
    registry.Register<DevUI>("DevUI");
    registry.Register<EditorDevUI>("EditorDevUI");
}

}  // namespace lv

/*
 * Ties the component names used in scene files to the C++ types that implement them, all in the
 * one registry passed in.
 */
#include "level/enemies/enemy_components.h"

#include "engine/scene/component_registry.h"
#include "level/enemies/enemy_eye_controller.h"
#include "level/enemies/flying_enemy.h"
#include "level/enemies/object_spawner.h"
#include "level/enemies/water_enemies.h"
#include "level/objects/random_area.h"

namespace lv {

// The strings are lookup keys: renaming a class is harmless if its string stays, while changing a
// string cuts off scenes that use it.
void RegisterEnemyComponents(eng::ComponentRegistry& registry) {
    registry.Register<ObjectSpawner>("ObjectSpawner");
    registry.Register<FlyingEnemy>("FlyingEnemy");
    registry.Register<BeeGraphics>("BeeGraphics");
    registry.Register<FlyingEnemyDestructionEffect>("FlyingEnemyDestructionEffect");
    registry.Register<EnemyEyeController>("EnemyEyeController");
    registry.Register<Eel>("Eel");
    registry.Register<Piranha>("Piranha");
    registry.Register<PiranhaGraphics>("PiranhaGraphics");
    registry.Register<FishArea>("FishArea");
    RegisterRandomAreaComponents(registry);
}

}  // namespace lv

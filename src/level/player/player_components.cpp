/*
 * Ties each cat component class to the name by which scene files refer to it. The names are plain
 * strings, independent of the class names: renaming a class does not change what scenes must say,
 * while changing a string here breaks scenes that still use the old one.
 */
#include "level/player/player_components.h"

#include "level/player/cat_motion.h"
#include "level/player/cat_poses_demo.h"
#include "level/player/cat_skin.h"
#include "level/player/player.h"
#include "level/player/player_damage_effect.h"
#include "level/player/player_graphics.h"
#include "level/player/player_setup.h"
#include "level/player/player_sleep_sound.h"

namespace lv {

void RegisterPlayerComponents(eng::ComponentRegistry& registry) {
    // A new cat component needs its own line here before a scene can create it by name.
    registry.Register<Player>("Player");
    registry.Register<PlayerDestroyer>("PlayerDestroyer");
    registry.Register<PlayerEyesController>("PlayerEyesController");
    registry.Register<PlayerLookDirectionSetup>("PlayerLookDirectionSetup");
    registry.Register<PlayerGraphics>("PlayerGraphics");
    registry.Register<PlayerDamageEffect>("PlayerDamageEffect");
    registry.Register<PlayerSleepSound>("PlayerSleepSound");
    registry.Register<CatSkin>("CatSkin");
    registry.Register<CatMotion>("CatMotion");
    registry.Register<CatFaceFrames>("CatFaceFrames");
    registry.Register<CatSwell>("CatSwell");
    registry.Register<CatDrift>("CatDrift");
    registry.Register<CatPosesDemo>("CatPosesDemo");
}

}  // namespace lv

/*
 * Assembles the engine the game runs on, in a fixed sequence. CreateGameEngine settles clock, seed
 * and data folder, adds the modules, registers asset loaders and component types, and last of all
 * loads the engine configuration and applies it. The order matters: several modules are built with
 * references to earlier ones, and a record can be loaded only once its type has a loader.
 * RegisterAllComponents covers the types that need nothing but the registry; the groups that take
 * the whole engine are registered apart from it.
 */
#include "app/game_engine.h"

#include <random>

#include "app/engine_config.h"
#include "app/failure_notice_view.h"
#include "app/loader_lifetime_scope.h"
#include "core/components/randomized_sprite.h"
#include "core/components/view_setup.h"
#include "core/helpers/layer_mask.h"
#include "drawing/drawing_components.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/device/display.h"
#include "engine/device/haptics.h"
#include "engine/device/input.h"
#include "engine/locale/localization.h"
#include "engine/physics/physics.h"
#include "engine/preferences/preferences.h"
#include "engine/render/graphics.h"
#include "engine/render/render_components.h"
#include "engine/render/sprite.h"
#include "engine/tween/tweens.h"
#include "engine/video/video_clip.h"
#include "engine/video/video_player.h"
#include "engine/widgets/ui_system.h"
#include "engine/widgets/widget_components.h"
#include "harness/popups/popup_scene_installer.h"
#include "harness/scopes/game_scene_installer.h"
#include "harness/ui/ui_scene_installer.h"
#include "level/collectibles/collectible_items.h"
#include "level/enemies/enemy_components.h"
#include "level/forces/force_components.h"
#include "level/gameplay/gameplay_components.h"
#include "level/hazards/hazard_components.h"
#include "level/lifecycle/lifecycle_components.h"
#include "level/objects/object_components.h"
#include "level/player/player_components.h"
#include "meta/audio/audio_services.h"
#include "meta/young/age_screen_components.h"
#include "ui/popups/popup_components.h"
#include "ui/reaction/cinematic_scene.h"
#include "ui/screens/menu/menu_screens.h"
#include "ui/screens/play/play_screens.h"
#include "ui/screens/shop/shop_screen.h"
#include "ui/ui_components.h"

namespace lv {

// The strings given to Register are the type names that scene files use, so renaming a class must
// leave its string alone. A new component has to be added here, or to one of the groups called
// here, before a scene can name it.
void RegisterAllComponents(eng::ComponentRegistry& registry) {
    eng::RegisterPhysicsComponents(registry);
    eng::RegisterRenderComponents(registry);
    eng::RegisterAudioComponents(registry);
    eng::RegisterVideoComponents(registry);
    eng::RegisterWidgetComponents(registry);
    RegisterDrawingComponents(registry);
    RegisterEnemyComponents(registry);
    RegisterHazardComponents(registry);
    RegisterForceComponents(registry);
    RegisterLifecycleComponents(registry);
    RegisterObjectComponents(registry);
    RegisterGameplayComponents(registry);
    RegisterPlayerComponents(registry);
    RegisterAudioServiceComponents(registry);
    registry.Register<FPSSetup>("FPSSetup");
    registry.Register<CameraViewSetup>("CameraViewSetup");
    registry.Register<RandomizedSprite>("RandomizedSprite");
    registry.Register<GameSceneInstaller>("GameSceneInstaller");
    RegisterPlayScreenComponents(registry);
    RegisterScreenHarnessComponents(registry);
    registry.Register<LoaderLifetimeScope>("LoaderLifetimeScope");
    registry.Register<FailureNoticeView>("FailureNoticeView");
    registry.Register<BoardWithPoster>("BoardWithPoster");
    registry.Register<BoardWithCollectibleHat>("BoardWithCollectibleHat");
    registry.Register<MouseClickCollectibleItem>("MouseClickCollectibleItem");
    registry.Register<LevelCollectibleItems>("LevelCollectibleItems");
    registry.Register<PopupSceneInstaller>("PopupSceneInstaller");
    registry.Register<CinematicSceneView>("CinematicSceneView");
    registry.Register<CinematicSceneImage>("CinematicSceneImage");
    registry.Register<CinematicSceneInstaller>("CinematicSceneInstaller");
    RegisterPopupComponents(registry);
    RegisterAgeScreenComponents(registry);
}

namespace {

void ApplyConfig(eng::Engine& engine, const EngineConfig& config) {
    auto& physics = engine.GetModule<eng::Physics>();
    // A layer's number is its place in the list, the first name being layer 0. Names after the
    // 32nd are not passed on, so a pair that uses one counts as unknown below.
    for (size_t i = 0; i < config.physicsLayers.size() && i < 32; ++i) {
        physics.SetLayerName(static_cast<int>(i), config.physicsLayers[i]);
    }
    for (auto& pair : config.ignoredCollisions) {
        int a = physics.LayerFromName(pair.a);
        int b = physics.LayerFromName(pair.b);
        // A negative number means that no layer has the name. Throwing stops start-up on a
        // misspelt pair, which would otherwise leave two layers colliding unnoticed.
        if (a < 0 || b < 0) {
            throw eng::ContentError("config/engine.json: ignoredCollisions names an unknown layer");
        }
        physics.SetLayersCollide(a, b, false);
    }
    engine.GetModule<eng::Graphics>().SetSortingLayers(config.sortingLayers);
    // The resolver looks names up when asked, through a reference to the physics module. The
    // reference holds because the same engine owns both modules.
    engine.GetModule<eng::SceneLoader>().SetLayerResolver(
        [&physics](std::string_view name) { return physics.LayerFromName(name); });
}

}  // namespace

std::unique_ptr<eng::Engine> CreateGameEngine(EngineOptions options) {
    auto clock = options.clock ? std::move(options.clock) : std::make_unique<eng::SystemClock>();
    // 0 stands for no seed given, and a random one is drawn; any other value reaches the engine as
    // it is.
    uint64_t seed = options.seed != 0 ? options.seed : std::random_device{}();
    auto engine = std::make_unique<eng::Engine>(std::move(clock), seed);
    auto dataDir = options.launch.dataDir.empty() ? DefaultDataDir() : options.launch.dataDir;

    // Modules take their turns in the order they are added.
    auto& content = engine->AddModule<eng::Content>(eng::Content::FindRoot());
    engine->AddModule<eng::SceneLoader>(*engine);
    eng::DisplayOptions display;
    display.width = options.launch.width;
    display.height = options.launch.height;
    display.headless = options.headless;
    // The window comes before input, graphics and the widgets, since each of them is built on it
    // or on a module made from it.
    auto& window = engine->AddModule<eng::Display>(display);
    auto& input = engine->AddModule<eng::Input>(window);
    engine->AddModule<eng::Haptics>();
    engine->AddModule<eng::Physics>();
    engine->AddModule<eng::Tweens>(*engine);
    auto& graphics = engine->AddModule<eng::Graphics>(window);
    engine->AddModule<eng::UiSystem>(graphics, input, eng::UiOptions{});
    eng::AudioSettings audio;
    auto& sound = engine->AddModule<eng::Audio>(audio);
    engine->AddModule<eng::Localization>(content);
    engine->AddModule<eng::Preferences>(dataDir);
    // The module gets a copy with the data folder filled in, so its readers don't meet the empty
    // path that stands for the default.
    auto launch = options.launch;
    launch.dataDir = dataDir;
    engine->AddModule<LaunchModule>(std::move(launch));

    eng::RegisterSpriteLoader(content, window);
    eng::RegisterRenderAssets(*engine);
    sound.RegisterLoader(content);
    eng::RegisterVideoLoader(content);
    eng::RegisterRecordAssets<EngineConfig>(*engine);
    eng::RegisterRecordAssets<ScriptableLayerMask>(*engine);
    eng::RegisterRecordAssets<CollectibleItemInfo>(*engine);
    RegisterAllComponents(engine->Components());
    RegisterUiComponents(*engine);
    RegisterMenuScreenComponents(*engine);
    RegisterShopScreenComponents(*engine);
    // Has to come last: it needs the EngineConfig loader registered above as well as the physics,
    // graphics and scene loader modules. If it throws, the unique_ptr frees the engine.
    ApplyConfig(*engine, *content.Load<EngineConfig>("config/engine"));
    return engine;
}

}  // namespace lv

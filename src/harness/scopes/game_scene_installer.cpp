#include "harness/scopes/game_scene_installer.h"

#include "engine/render/camera.h"
#include "harness/level/level_substitutes.h"
#include "harness/level/test_game_entry_point.h"
#include "level/gameplay/level_managers.h"
#include "meta/audio/test_sound_service.h"
#include "meta/look/test_player_view_service.h"
#include "meta/look/test_young_mode_service.h"

namespace lv {

void GameSceneInstaller::Describe(eng::Fields& fields) {
    SceneInstaller::Describe(fields);
    fields.Add("levelContextContainer", _levelContextContainer);
    fields.Add("camera", _camera);
    fields.Add("mouseDrawing", _mouseDrawing);
    fields.Add("physicalLine", _physicalLine);
    fields.Add("touchPanel", _touchPanel);
    fields.Add("testHat", _testHat);
    fields.Add("youngMode", _youngMode);
}

void GameSceneInstaller::DescribeActions(eng::Actions& actions) {
    actions.Add("Restart", [this] { Restart(); });
}

void GameSceneInstaller::Restart() {
    // `_levelContext` is set only in `TestModeInstall`; until that runs the reference is empty and
    // the action does nothing.
    if (_levelContext) {
        _levelContext->Restart();
    }
}

void GameSceneInstaller::Install(eng::ContainerBuilder& builder) {
    builder.RegisterExisting(_camera);
    builder.RegisterExisting(_mouseDrawing);
    builder.RegisterExisting(_physicalLine);
    builder.RegisterExisting(_touchPanel);
    builder.Register<EnemyManager>().As<IEnemyManager>();
    builder.Register<PlayerManager>().As<IPlayerManager>();
    builder.Register<GameEventHandlerManager>().As<IGameEventHandlerManager>();
}

void GameSceneInstaller::TestModeInstall(eng::ContainerBuilder& builder) {
    // Has to come before the entry point is registered below, which receives this reference.
    // `_levelContextContainer` must already be set here.
    _levelContext = _levelContextContainer->GetComponent<ILevelContext>();
    builder.Register<TestLevelHintService>().As<ILevelHintService>();
    builder.Register<TestMusicService>().As<IMusicService>();
    builder.Register<TestPopupMessageService>().As<IPopupMessageService>();
    builder.Register<TestSoundService>().As<ISoundService>();
    builder.Register<TestCollectibleService>().As<ICollectiblesService>();
    builder.Register<TestLevelController>().As<ILevelController>();
    builder.Register<TestLevelNotificationService>().As<ILevelNotificationService>();
    // One valid sprite out of the four is enough to count as a hat: with just `tail` set the
    // service gets a copy of `_testHat`, and with none set it gets a null pointer.
    bool hasHat =
        _testHat.sprite.IsValid() || _testHat.cloak.IsValid() || _testHat.leg.IsValid() || _testHat.tail.IsValid();
    builder.Register<TestPlayerViewService>(hasHat ? std::make_shared<Hat>(_testHat) : std::shared_ptr<Hat>())
        .As<IPlayerViewService>();
    builder.Register<TestYoungModeService>(_youngMode).As<IYoungModeService>();
    builder.RegisterEntryPoint<TestGameEntryPoint>(_levelContext);
}

void GameSceneInstaller::Initialize() {
    InjectHierarchy(_levelContextContainer);
}

}  // namespace lv

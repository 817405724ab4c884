#pragma once

#include "engine/content/asset.h"
#include "engine/di/container.h"
#include "engine/scene/game_object.h"
#include "level/core/level_object.h"
#include "level/player/cat_skin.h"
#include "meta/look/player_view_service.h"
#include "meta/look/young_mode_service.h"

namespace lv {

/// The cat's poses through the game: asleep before play, frightened in play, happy on a win; stung and then sad
/// (or, in young mode, staying stung); gone in a cloud when damaged. Shows the selected hat and skin.
class PlayerGraphics final : public LevelObject, public IGameEventsHandler {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;

    void OnGameInitialize() override;
    void OnGameStart() override;
    void OnGameFinish(bool victory) override;
    void OnGameRestart() override;

private:
    void ShowHat();
    void ShowSkin();
    void OnStung();
    void OnDamaged();
    void RemoveCloud();

    eng::Inject<IPlayerViewService> _playerViewService;
    eng::Inject<IYoungModeService> _youngModeService;
    eng::Ref<eng::GameObject> _player;
    eng::Ref<CatSkin> _skin;
    float _hitTime = 0.5f;  // seconds from the sting to the sad pose
    eng::ContentRef _cloudParticleSystemPrefab;
    eng::Ref<eng::GameObject> _cloudParticles;
};

}  // namespace lv

#pragma once

#include "engine/di/container.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"
#include "level/core/level_object.h"
#include "meta/audio/sound_service.h"

namespace lv {

/// A short pop-up picture and a cry when the cat is stung, at most one per cooldown.
class PlayerDamageEffect final : public LevelObject, public IGameEventsHandler {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;
    void Update() override;
    void OnDestroy() override;

    void OnGameInitialize() override;
    void OnGameStart() override {}
    void OnGameFinish(bool victory) override {}
    void OnGameRestart() override;

private:
    void OnStung();
    void FinishAnimation();

    eng::Inject<ISoundService> _soundService;
    eng::Ref<eng::GameObject> _effectSprite;
    eng::Ref<eng::GameObject> _player;
    float _scaleUpTime = 0.3f;  // seconds
    float _showTime = 0.1f;
    float _hideTime = 0.3f;
    float _cooldown = 0.5f;
    eng::Sequence _animation;
    float _currentCooldown = 0;
};

}  // namespace lv

#pragma once

#include "engine/di/inject.h"
#include "engine/scene/game_object.h"
#include "level/core/level_object.h"
#include "level/core/player.h"

namespace lv {

/// Turns an enemy's eyes toward the nearest cat: the eyes slide between four marker objects, reaching a marker when
/// the cat is `maxLookDistance` or more away on that side. The nearest cat is chosen again every `targetUpdateTime`
/// seconds. Without a player manager in its scope it does nothing.
class EnemyEyeController final : public LevelObject {
public:
    void Describe(eng::Fields& fields) override;
    void Inject(eng::Injector& injector) override;
    void Update() override;

private:
    void ChooseTarget();
    void LookAt(eng::Vec2 target);

    eng::Inject<IPlayerManager> _playerManager;
    eng::Ref<eng::GameObject> _leftPosition;
    eng::Ref<eng::GameObject> _rightPosition;
    eng::Ref<eng::GameObject> _topPosition;
    eng::Ref<eng::GameObject> _botPosition;
    eng::Ref<eng::GameObject> _eyes;
    float _targetUpdateTime = 1;  // seconds
    float _maxLookDistance = 3;   // world units
    eng::Ref<eng::GameObject> _target;
    float _currentUpdateTime = 0;  // seconds
};

}  // namespace lv

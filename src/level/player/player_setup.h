#pragma once

#include <cmath>

#include "engine/di/inject.h"
#include "engine/scene/game_object.h"
#include "level/core/enemy.h"
#include "level/core/level_object.h"

namespace lv {

/// Eye settings of the cat; it carries them only and does nothing during play.
class PlayerEyesController final : public LevelObject {
public:
    void Describe(eng::Fields& fields) override {
        fields.Add("leftPosition", _leftPosition);
        fields.Add("rightPosition", _rightPosition);
        fields.Add("topPosition", _topPosition);
        fields.Add("botPosition", _botPosition);
        fields.Add("eyes", _eyes);
        fields.Add("targetUpdateTime", _targetUpdateTime);
        fields.Add("maxLookDistance", _maxLookDistance);
    }
    void Inject(eng::Injector& injector) override { injector.Get(_enemyManager); }

private:
    eng::Inject<IEnemyManager> _enemyManager;
    eng::Ref<eng::GameObject> _leftPosition;
    eng::Ref<eng::GameObject> _rightPosition;
    eng::Ref<eng::GameObject> _topPosition;
    eng::Ref<eng::GameObject> _botPosition;
    eng::Ref<eng::GameObject> _eyes;
    float _targetUpdateTime = 1;
    float _maxLookDistance = 3;
};

/// Which way the cat looks, as authored: its pictures face left, or are mirrored to face right. The facing is part of
/// the scene; this applies it when the scene loads and does nothing afterwards.
class PlayerLookDirectionSetup final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override {
        fields.Add("skinTransform", _skinTransform);
        fields.Add("leftLookDirection", _leftLookDirection);
    }
    void Awake() override {
        if (!_skinTransform) {
            return;
        }
        auto& transform = _skinTransform->GetTransform();
        eng::Vec2 scale = transform.LocalScale();
        float x = std::abs(scale.x);
        transform.SetLocalScale({_leftLookDirection ? x : -x, scale.y});
    }

private:
    eng::Ref<eng::GameObject> _skinTransform;
    bool _leftLookDirection = true;
};

}  // namespace lv

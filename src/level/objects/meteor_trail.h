#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "level/core/level_object.h"

namespace lv {

/// Sits on a falling meteorite: at its first collision the trail (or flash) object is left where it is, swells to
/// `scaleUpValue` and shrinks away, then hides. A restart puts it back on the meteorite at scale zero.
class MeteorTrail final : public LevelObject, public IGameEventsHandler {
public:
    void Describe(eng::Fields& fields) override;
    void OnCollisionEnter(const eng::Collision& collision) override;
    void OnDestroy() override;

    void OnGameInitialize() override;
    void OnGameStart() override;
    void OnGameFinish(bool victory) override;
    void OnGameRestart() override;

    [[nodiscard]] bool Exploded() const { return _exploded; }

private:
    eng::Ref<eng::GameObject> _target;
    float _scaleUpValue = 1.2f;
    float _scaleUpTime = 0.5f;    // seconds
    float _scaleDownTime = 0.2f;  // seconds
    bool _exploded = false;
    eng::Vec2 _startLocalPosition;
    float _startLocalRotation = 0;  // degrees, the target's world rotation
    eng::Sequence _animation;
    eng::Ref<eng::GameObject> _startParent;
};

}  // namespace lv

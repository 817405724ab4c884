#pragma once

#include "engine/core/math.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "level/core/level_object.h"

namespace eng {
class Animator;
}  // namespace eng

namespace lv {

/// A scripted visit: at game start, with an authored chance, a portal opens, a figure reaches out, takes an item
/// away and the portal closes again. A restart puts the item back where it was and hides the portal.
class MaskedMan final : public LevelObject, public IGameEventsHandler {
public:
    void Describe(eng::Fields& fields) override;
    void OnDestroy() override;

    void OnGameInitialize() override;
    void OnGameStart() override;
    void OnGameFinish(bool victory) override;
    void OnGameRestart() override;

    /// Whether a visit is playing now.
    [[nodiscard]] bool IsVisiting() const { return _animation.IsActive(); }

private:
    void BeginVisit();
    void TakeItem();

    float _spawnChance = 1;  // probability of a visit at each game start
    eng::Ref<eng::GameObject> _container;
    eng::Ref<eng::GameObject> _portalEffect;
    eng::Ref<eng::GameObject> _manSprite;
    eng::Ref<eng::Animator> _strangeManAnimator;  // with the states "Start" and "Take"
    eng::Ref<eng::GameObject> _handPickPoint;
    eng::Ref<eng::GameObject> _item;        // a direct child of this object as authored
    float _pickTime = 0;                    // seconds from the reach to the grab
    float _postPickTime = 0;                // seconds the figure holds the item before it leaves
    float _portalAnimationTime = 0;         // seconds the portal takes to open or close
    float _portalLineScaleUpTime = 0.5f;    // seconds
    float _portalLineScaleDownTime = 0.2f;  // seconds
    bool _itemPoseRecorded = false;
    eng::Vec2 _itemStartPosition;  // local
    float _itemStartRotation = 0;  // degrees, in the world
    eng::Vec2 _portalScale{1, 1};
    eng::Sequence _animation;
};

}  // namespace lv

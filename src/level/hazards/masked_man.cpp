/*
 * Runs the masked man's visit as one tween sequence and undoes it on restart. Initialization
 * records the portal effect's full scale, which has to happen before a visit sets that scale to
 * zero. Game start draws a random number and may begin the visit, which notes the item's pose and
 * then plays the timed steps. Restart stops the sequence and uses the noted pose to put the item
 * back.
 */
#include "level/hazards/masked_man.h"

#include "engine/render/animator.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tweens.h"

namespace lv {

void MaskedMan::Describe(eng::Fields& fields) {
    fields.Add("spawnChance", _spawnChance);
    fields.Add("container", _container);
    fields.Add("portalEffect", _portalEffect);
    fields.Add("manSprite", _manSprite);
    fields.Add("strangeManAnimator", _strangeManAnimator);
    fields.Add("handPickPoint", _handPickPoint);
    fields.Add("item", _item);
    fields.Add("pickTime", _pickTime);
    fields.Add("postPickTime", _postPickTime);
    fields.Add("portalAnimationTime", _portalAnimationTime);
    fields.Add("portalLineScaleUpTime", _portalLineScaleUpTime);
    fields.Add("portalLineScaleDownTime", _portalLineScaleDownTime);
}

void MaskedMan::OnDestroy() {
    // The sequence's callbacks hold this object's pointer, so it must not outlive the object.
    _animation.Kill();
}

void MaskedMan::OnGameInitialize() {
    _portalScale = _portalEffect->GetTransform().LocalScale();
}

void MaskedMan::OnGameStart() {
    // With a chance of 0.25, a draw of 0.4 ends here and a draw of 0.1 goes on.
    if (GetEngine().GetRandom().Value() > _spawnChance) {
        return;  // no visit in this game
    }
    BeginVisit();
}

void MaskedMan::OnGameFinish(bool /*victory*/) {
    // A visit under way plays on to its end.
}

void MaskedMan::BeginVisit() {
    _container->SetActive(true);
    _container->GetTransform().SetLocalScale({0, 0});
    // Must be read before the sequence runs, since TakeItem changes the item's parent and with it
    // what a local position means.
    _itemStartPosition = _item->GetTransform().LocalPosition();
    _itemStartRotation = _item->GetTransform().Rotation();
    _itemPoseRecorded = true;
    _portalEffect->GetTransform().SetLocalScale({0, 0});
    _manSprite->SetActive(true);

    auto& tweens = GetEngine().GetModule<eng::Tweens>();
    _animation = tweens.NewSequence();
    _animation.Append(tweens.Scale(_container->GetTransform(), 1, _portalAnimationTime))
        .AppendCallback([this] { _strangeManAnimator->Play("Take"); })
        .AppendInterval(_pickTime)
        .Join(tweens.Scale(_portalEffect->GetTransform(), _portalScale, _portalLineScaleUpTime))
        .AppendCallback([this] { TakeItem(); })
        .AppendInterval(_postPickTime)
        .AppendCallback([this] { _manSprite->SetActive(false); })
        .Append(tweens.Scale(_portalEffect->GetTransform(), 0, _portalLineScaleDownTime))
        .Append(tweens.Scale(_container->GetTransform(), 0, _portalAnimationTime));
}

void MaskedMan::TakeItem() {
    _item->SetParent(_handPickPoint.Get(), true);
}

void MaskedMan::OnGameRestart() {
    _strangeManAnimator->Play("Start");
    _strangeManAnimator->Sample();  // shows the start pose at once
    _animation.Kill();
    // Without a visit so far the recorded pose is still the default, and applying it would move
    // the item.
    if (_itemPoseRecorded) {
        // The parent goes first because the recorded position is local to this object, not to the
        // hand.
        _item->SetParent(&Object(), true);
        _item->GetTransform().SetLocalPosition(_itemStartPosition);
        _item->GetTransform().SetZ(0);
        _item->GetTransform().SetRotation(_itemStartRotation);
        _item->GetTransform().SetLocalScale({1, 1});
    }
    _container->SetActive(false);
    _container->GetTransform().SetLocalScale({0, 0});
}

}  // namespace lv

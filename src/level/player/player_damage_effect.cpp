/*
 * Answers the cat's OnStung stream with a sprite that scales up, holds and scales away, together
 * with a sound. A countdown, lowered in Update, drops stings that come too soon. One sequence is
 * kept at a time: it is completed when replaced or on restart, and killed on destruction.
 */
#include "level/player/player_damage_effect.h"

#include "engine/core/errors.h"
#include "engine/runtime/engine.h"
#include "engine/tween/tweens.h"
#include "level/core/player.h"

namespace lv {

void PlayerDamageEffect::Describe(eng::Fields& fields) {
    fields.Add("effectSprite", _effectSprite);
    fields.Add("player", _player);
    fields.Add("scaleUpTime", _scaleUpTime);
    fields.Add("showTime", _showTime);
    fields.Add("hideTime", _hideTime);
    fields.Add("cooldown", _cooldown);
}

void PlayerDamageEffect::Inject(eng::Injector& injector) {
    injector.Get(_soundService);
}

void PlayerDamageEffect::OnGameInitialize() {
    _effectSprite->GetTransform().SetLocalScale({0, 0});
    auto player = _player ? _player->GetComponent<IPlayer>() : eng::Ref<IPlayer>{};
    // The player object is required here, whereas PlayerGraphics simply goes without its hit
    // streams when there is none.
    if (!player) {
        throw eng::Error("PlayerDamageEffect: its player object is not a cat");
    }
    player->OnStung().Subscribe([this] { OnStung(); }).AddTo(*this);
}

void PlayerDamageEffect::Update() {
    if (_currentCooldown > 0) {
        // The countdown may end below zero, which counts as ready: from 0.5 with frames of 0.2
        // seconds it goes 0.3, 0.1, -0.1.
        _currentCooldown -= GetEngine().GetTime().DeltaTime();
    }
}

void PlayerDamageEffect::OnStung() {
    if (_currentCooldown > 0) {
        return;
    }
    _currentCooldown = _cooldown;
    // With the default times the sequence lasts 0.3 + 0.1 + 0.3 = 0.7 seconds, longer than the 0.5
    // cooldown, so the previous one may still be running. Ending it first keeps two sequences from
    // scaling the same sprite.
    FinishAnimation();
    auto& tweens = GetEngine().GetModule<eng::Tweens>();
    auto& transform = _effectSprite->GetTransform();
    _animation = tweens.NewSequence();
    _animation.Append(tweens.Scale(transform, 1, _scaleUpTime))
        .AppendInterval(_showTime)
        .Append(tweens.Scale(transform, 0, _hideTime));
    _soundService->PlayOneShortSound(SoundType::PlayerDieSounds);
}

void PlayerDamageEffect::FinishAnimation() {
    if (_animation.IsActive()) {
        _animation.Complete();
    }
    _animation = {};
}

void PlayerDamageEffect::OnGameRestart() {
    // The cooldown is not cleared here; it keeps running down in Update.
    FinishAnimation();
}

void PlayerDamageEffect::OnDestroy() {
    _animation.Kill();
    _animation = {};
}

}  // namespace lv

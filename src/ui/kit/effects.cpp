/*
 * Moves, scales, shakes, turns or scrolls interface objects, partly with tweens and partly with a
 * small step in each Update. The effects derived from BaseEffectComponent share its Awake, which
 * may call their StartAnimation, and leave their tween in _currentAnimation, where SetLoop and
 * KillCurrentAniamtion find it. The shake, the shine and the one-time growth hold a tween of their
 * own and manage its life themselves.
 */
#include "ui/kit/effects.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"

namespace lv {

void StartParticleSystem::Play() {
    _particleSystem->Stop();
    _particleSystem->Play();
}

void BaseEffectComponent::Describe(eng::Fields& fields) {
    fields.Add("autoPlay", _autoPlay);
    fields.Add("loop", _loop);
    fields.Add("unscaleTime", _unscaleTime);
}

void BaseEffectComponent::Awake() {
    // Runs before a possible automatic start, so a derived class can prepare here what its
    // StartAnimation needs.
    PreAwake();
    if (_autoPlay) {
        StartAnimation();
        if (_loop) {
            // Has to follow StartAnimation: SetLoop acts on the tween just built and uses the
            // _loopType chosen while building it.
            SetLoop();
        }
    }
}

void BaseEffectComponent::SetLoop() {
    if (_currentAnimation.IsValid()) {
        _currentAnimation.SetLoops(-1, _loopType);
    }
}

void BaseEffectComponent::KillCurrentAniamtion() {
    if (_currentAnimation.IsValid()) {
        // Endless tweens carry a loop count of -1. A finite one gives true here and is completed
        // before it dies; an endless one gives false and leaves the object where it is, having no
        // end to jump to.
        _currentAnimation.Kill(_currentAnimation.Loops() >= 0);
    }
}

void MoveToPointComponent::Describe(eng::Fields& fields) {
    BaseEffectComponent::Describe(fields);
    fields.Add("allAnimationDuration", _allAnimationDuration);
    fields.Add("endPoint", _endPoint);
    fields.Add("easyStart", _easyStart);
}

void MoveToPointComponent::StartAnimation() {
    KillCurrentAniamtion();
    auto& tweens = eng::Tweens::Current();
    // Recorded as well as applied below, so that the SetLoop call in Awake repeats the tween back
    // and forth too instead of with an older kind.
    _loopType = eng::LoopType::Yoyo;
    auto sequence = tweens.NewSequence();
    sequence.Append(
        tweens.Move(GetTransform(), _endPoint->GetTransform().Position(), _allAnimationDuration).SetEase(_easyStart));
    sequence.SetUpdate(_unscaleTime ? eng::TimeMode::Unscaled : eng::TimeMode::Scaled);
    if (_loop) {
        sequence.SetLoops(-1, eng::LoopType::Yoyo);
    }
    _currentAnimation = sequence;
}

void ScaleComponent::Describe(eng::Fields& fields) {
    BaseEffectComponent::Describe(fields);
    fields.Add("allAnimationDuration", _allAnimationDuration);
    fields.Add("minScaleSize", _minScaleSize);
    fields.Add("maxScaleSize", _maxScaleSize);
}

void ScaleComponent::StartAnimation() {
    KillCurrentAniamtion();
    auto& tweens = eng::Tweens::Current();
    // Each leg gets half of the time: with the default 1.5 seconds, 0.75 to grow and 0.75 to
    // shrink.
    float half = _allAnimationDuration / 2;
    auto sequence = tweens.NewSequence();
    sequence.Append(tweens.Scale(GetTransform(), _maxScaleSize, half).SetEase(eng::Ease::OutCubic))
        .Append(tweens.Scale(GetTransform(), _minScaleSize, half).SetEase(eng::Ease::InCubic));
    _loopType = eng::LoopType::Restart;
    _currentAnimation = sequence;
}

void ShakeElementUI::Describe(eng::Fields& fields) {
    fields.Add("duration", _duration);
    fields.Add("power", _power);
    fields.Add("vibrations", _vibrations);
    fields.Add("rand", _rand);
}

void ShakeElementUI::StartAnimation() {
    KillAnimation();
    _animation = eng::Tweens::Current().ShakeRotation(GetTransform(), _duration, _power, _vibrations, _rand, true);
    _animation.SetLoops(-1, eng::LoopType::Restart);
}

void ShakeElementUI::KillAnimation() {
    if (_animation.IsValid()) {
        // Reached only when a shake exists, so the first start leaves the object's own angle
        // alone. A restart begins from zero rather than from the tilt where the last shake was cut
        // off.
        GetTransform().SetLocalRotation(0);
        _animation.Kill();
    }
}

void ButtonShine::Describe(eng::Fields& fields) {
    fields.Add("shineEffect", _shineEffect);
    fields.Add("startPoint", _startPoint);
    fields.Add("endPoint", _endPoint);
    fields.Add("duration", _duration);
    fields.Add("delay", _delay);
    fields.Add("autoStart", _autoStart);
}

void ButtonShine::OnEnable() {
    if (_autoStart) {
        StartAnimation();
    }
}

void ButtonShine::StartAnimation() {
    // The old sequence has to go first, or two of them would move the same shine.
    _animation.Kill();
    _shineEffect->GetTransform().SetLocalPosition(_startPoint->GetTransform().LocalPosition());
    auto& tweens = eng::Tweens::Current();
    // The end's world x, taken as the shine's local x, as authored scenes expect.
    float endX = _endPoint->GetTransform().Position().x;
    _animation = tweens.NewSequence();
    // One cycle is the sweep and then the wait: with the defaults, 2 + 3 = 5 seconds. Restart then
    // begins the next sweep from the start point again.
    _animation.Append(tweens.LocalMoveX(_shineEffect->GetTransform(), endX, _duration))
        .AppendInterval(_delay)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Restart);
}

void ButtonShine::KillAnimation() {
    // Parks the shine at the start point, unlike OnDisable, which kills the sequence and leaves
    // the shine wherever it was.
    _shineEffect->GetTransform().SetPosition(_startPoint->GetTransform().Position());
    _animation.Kill();
}

void ScaleSizeComponent::Describe(eng::Fields& fields) {
    fields.Add("endScaleSize", _endScaleSize);
    fields.Add("startScaleSize", _startScaleSize);
    fields.Add("duration", _duration);
    fields.Add("loop", _loop);
}

void ScaleSizeComponent::Awake() {
    // Set before the tween is made, so that the growth begins at the configured scale and not at
    // the authored one.
    GetTransform().SetLocalScale(_startScaleSize);
    auto& tweens = eng::Tweens::Current();
    _animation = tweens.NewSequence();
    _animation.Append(tweens.Scale(GetTransform(), _endScaleSize, _duration));
    if (_loop) {
        // The way back ends on the start scale, so a restart shows no jump. A full cycle lasts
        // twice _duration.
        _animation.Append(tweens.Scale(GetTransform(), _startScaleSize, _duration));
        _animation.SetLoops(-1, eng::LoopType::Restart);
    }
}

void ConstantRotation::Update() {
    auto& time = GetEngine().GetTime();
    float step = _unscaled ? time.UnscaledDeltaTime() : time.DeltaTime();
    // The step is scaled by the frame's time, so the speed doesn't depend on the frame rate: z =
    // 90 over a frame of 0.02 seconds turns 1.8 degrees.
    GetTransform().SetLocalRotation(GetTransform().LocalRotation() + _direction.z * step);
}

void ScrollingEffect::Update() {
    // Without a raw image on the same object there is nothing to scroll, and the update does
    // nothing.
    if (!_image) {
        return;
    }
    float step = GetEngine().GetTime().DeltaTime();
    auto uv = _image->UvRect();
    uv.x += _cordX * step;
    uv.y += _cordY * step;
    _image->SetUvRect(uv);
}

}  // namespace lv

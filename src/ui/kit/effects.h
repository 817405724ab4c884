#pragma once

#include "engine/render/particle_system.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/widgets/graphic.h"

namespace lv {

/// Restarts a particle effect on each `Play`.
class StartParticleSystem final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override { fields.Add("particleSystem", _particleSystem); }
    void Play();

private:
    eng::Ref<eng::ParticleSystem> _particleSystem;
};

/// A tween effect that can start by itself when its object wakes, and loop.
class BaseEffectComponent : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Awake() override;

    /// Builds and starts the effect, replacing the previous one.
    virtual void StartAnimation() = 0;
    /// Makes the running tween repeat without end, keeping its loop kind.
    void SetLoop();
    /// Stops the tween at once; a finite one first jumps to its end.
    void KillCurrentAniamtion();

protected:
    virtual void PreAwake() {}

    bool _autoPlay = false;
    bool _loop = false;
    bool _unscaleTime = false;
    eng::Tween _currentAnimation;
    eng::LoopType _loopType = eng::LoopType::Restart;
};

/// Moves the object to `endPoint` (read when it starts); looping goes back and forth.
class MoveToPointComponent final : public BaseEffectComponent {
public:
    void Describe(eng::Fields& fields) override;
    void StartAnimation() override;

private:
    float _allAnimationDuration = 1.5f;
    // Objects rather than their transforms: a reference field binds to an object or a component.
    eng::Ref<eng::GameObject> _endPoint;
    eng::Ease _easyStart = eng::Ease::Unset;
};

/// Pulses the object's scale up to the largest size and down to the smallest, in scaled time.
class ScaleComponent final : public BaseEffectComponent {
public:
    void Describe(eng::Fields& fields) override;
    void StartAnimation() override;

private:
    float _allAnimationDuration = 1.5f;
    eng::Vec2 _minScaleSize{0.9f, 0.9f};
    eng::Vec2 _maxScaleSize{1.1f, 1.1f};
};

/// Shakes the object's rotation without end once started.
class ShakeElementUI final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void StartAnimation();
    /// Back to no rotation, then the shake stops.
    virtual void KillAnimation();

private:
    float _duration = 1.5f;
    float _power = 30;
    int _vibrations = 4;
    float _rand = 10;
    eng::Tween _animation;
};

/// A shine that sweeps across a button, then waits, without end.
class ButtonShine final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override { _animation.Kill(); }
    void StartAnimation();
    void KillAnimation();

private:
    eng::Ref<eng::GameObject> _shineEffect, _startPoint, _endPoint;
    float _duration = 2;
    float _delay = 3;
    bool _autoStart = false;
    eng::Sequence _animation;
};

/// Grows from one scale to another when created (and back again when looping).
class ScaleSizeComponent final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Awake() override;
    void OnDestroy() override { _animation.Kill(); }

private:
    eng::Vec2 _endScaleSize{};
    eng::Vec2 _startScaleSize{};
    float _duration = 0;
    bool _loop = false;
    eng::Sequence _animation;
};

/// Turns the object at a constant speed, degrees per second (only `z` turns in 2D).
class ConstantRotation final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override {
        fields.Add("direction", _direction);
        fields.Add("unscaled", _unscaled);
    }
    void Update() override;

private:
    eng::Vec3 _direction{};
    bool _unscaled = false;
};

/// Scrolls a raw image's uv rectangle, in uv units per second of scaled time.
class ScrollingEffect final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override {
        fields.Add("cordX", _cordX);
        fields.Add("cordY", _cordY);
    }
    void Awake() override { _image = GetComponent<eng::RawImage>(); }
    void Update() override;

private:
    eng::Ref<eng::RawImage> _image;
    float _cordX = 0;
    float _cordY = 0;
};

}  // namespace lv

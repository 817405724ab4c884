#pragma once

#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween.h"

namespace lv {

/// Keeps a part of the cat moving about its authored pose while its pose is shown: a slow swing (breathing, a
/// sad sway), hops (a happy bounce) and a jitter (trembling). Amplitudes are added to the rest pose.
class CatMotion final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Apply();

    float _period = 2;  // seconds of one swing
    float _phase = 0;   // fraction of a period
    eng::Vec2 _move{};  // units
    float _turn = 0;    // degrees
    eng::Vec2 _scale{};
    bool _hop = false;      // swings only upwards, landing at the rest pose
    float _shake = 0;       // units of jitter
    float _shakeTurn = 0;   // degrees of jitter
    float _shakeRate = 24;  // new jitter targets a second
    float _time = 0;
    float _shakeTime = 0;
    eng::Vec2 _shakeOffset{};
    float _shakeAngle = 0;
    eng::Vec2 _restPosition{};
    float _restRotation = 0;
    eng::Vec2 _restScale{1, 1};
};

/// Shows one of its frames at a time, from the first each time it is shown: each frame for its time, then on from
/// `loopFrom` again (or the last frame stays when `loopFrom` is -1).
class CatFaceFrames final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void OnEnable() override;
    void Update() override;

private:
    void Show(size_t frame);

    std::vector<eng::Ref<eng::GameObject>> _frames;
    std::vector<float> _frameTimes;  // seconds; a missing time counts as the last one given
    int _loopFrom = -1;
    size_t _current = 0;
    float _left = 0;
};

/// Puffs its object up each time it is shown: from `from` times its authored scale to `to` times it, with an
/// overshoot that wobbles.
class CatSwell final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float _from = 1;
    float _to = 1.12f;
    float _time = 0.6f;  // seconds
    float _delay = 0;    // seconds
    eng::Vec2 _restScale{1, 1};
    eng::Tween _tween;
};

/// Drifts its picture away from where it was authored, growing and fading in and out: a rising z of sleep, a
/// puff of a cloud. Loops, or plays once and stays out of sight.
class CatDrift final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    float _period = 2.4f;  // seconds of one drift
    float _phase = 0;      // fraction of a period
    eng::Vec2 _drift{0.4f, 0.7f};
    float _sway = 0.06f;  // units sideways
    float _growFrom = 0.5f;
    float _growTo = 1;
    float _turn = 0;  // degrees over one drift
    bool _loop = true;
    float _time = 0;
    eng::Vec2 _restPosition{};
    float _restRotation = 0;
    eng::Vec2 _restScale{1, 1};
    eng::Ref<eng::SpriteRenderer> _renderer;
    eng::Color _restColor;
};

}  // namespace lv

/*
 * Animates parts of the cat for as long as they are enabled: a periodic swing with jitter, a
 * sequence of frames, an elastic swell and a fading drift. The components that change a transform
 * save its authored pose in Awake and compute from that pose, not from the last frame's result, so
 * errors never build up. Awake therefore has to come before OnEnable, which restarts each
 * animation from its beginning. CatMotion and CatSwell also put the authored values back in
 * OnDisable.
 */
#include "level/player/cat_motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/runtime/engine.h"
#include "engine/tween/tweens.h"

namespace lv {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Keeps the fractional part, for negative values too: 2.25 gives 0.25 and -0.25 gives 0.75.
float Wrap01(float value) {
    return value - std::floor(value);
}

}  // namespace

void CatMotion::Describe(eng::Fields& fields) {
    fields.Add("period", _period);
    fields.Add("phase", _phase);
    fields.Add("move", _move);
    fields.Add("turn", _turn);
    fields.Add("scale", _scale);
    fields.Add("hop", _hop);
    fields.Add("shake", _shake);
    fields.Add("shakeTurn", _shakeTurn);
    fields.Add("shakeRate", _shakeRate);
}

void CatMotion::Awake() {
    auto& transform = GetTransform();
    _restPosition = transform.LocalPosition();
    _restRotation = transform.LocalRotation();
    _restScale = transform.LocalScale();
}

void CatMotion::OnEnable() {
    _time = 0;
    _shakeTime = 0;
    _shakeOffset = {};
    _shakeAngle = 0;
    // Applied at once, so the part already has its phase's pose before the first Update.
    Apply();
}

void CatMotion::OnDisable() {
    auto& transform = GetTransform();
    transform.SetLocalPosition(_restPosition);
    transform.SetLocalRotation(_restRotation);
    transform.SetLocalScale(_restScale);
}

void CatMotion::Update() {
    float delta = GetEngine().GetTime().DeltaTime();
    _time += delta;
    // With both jitter amplitudes at zero nothing is drawn, and the engine's shared generator is
    // left undisturbed.
    if (_shake > 0 || _shakeTurn > 0) {
        _shakeTime -= delta;
        if (_shakeTime <= 0) {
            auto& random = GetEngine().GetRandom();
            // The rate is held to at least one a second, which also rules out division by zero. At
            // 24 a new offset is drawn about every 0.042 s and held in between, so the part jumps
            // rather than glides.
            _shakeTime = 1 / std::max(_shakeRate, 1.0f);
            _shakeOffset = {random.Range(-_shake, _shake), random.Range(-_shake, _shake)};
            _shakeAngle = random.Range(-_shakeTurn, _shakeTurn);
        }
    }
    Apply();
}

void CatMotion::Apply() {
    // The phase is a fraction of a turn: 0.25 starts at the peak, where the sine is 1. The lower
    // bound on the period avoids dividing by zero.
    float wave = std::sin(kTau * (_time / std::max(_period, 0.01f) + _phase));
    if (_hop) {
        // Folding the lower half upwards gives two hops per period, so a period of 2 s lands once
        // a second.
        wave = std::abs(wave);
    }
    auto& transform = GetTransform();
    // Position and rotation offsets are added to the rest pose, while the scale below is a
    // proportion of it: a _scale.y of 0.1 at the peak turns a rest height of 2 into 2.2.
    transform.SetLocalPosition(_restPosition + _move * wave + _shakeOffset);
    transform.SetLocalRotation(_restRotation + _turn * wave + _shakeAngle);
    // A hop squashes on landing and stretches in the air; a swing breathes in and out.
    transform.SetLocalScale({_restScale.x * (1 + _scale.x * wave), _restScale.y * (1 + _scale.y * wave)});
}

void CatFaceFrames::Describe(eng::Fields& fields) {
    fields.Add("frames", _frames);
    fields.Add("frameTimes", _frameTimes);
    fields.Add("loopFrom", _loopFrom);
}

void CatFaceFrames::OnEnable() {
    Show(0);
}

// Makes the given frame the only active one and restarts its timer in full. An empty entry is
// skipped here but still takes up its time, showing nothing.
void CatFaceFrames::Show(size_t frame) {
    _current = frame;
    for (size_t i = 0; i < _frames.size(); ++i) {
        if (_frames[i]) {
            _frames[i]->SetActive(i == frame);
        }
    }
    if (_frameTimes.empty()) {
        _left = 1;
    } else {
        // With times {0.5, 0.1}, frame 0 lasts 0.5 s and every later frame 0.1 s.
        _left = _frameTimes[std::min(frame, _frameTimes.size() - 1)];
    }
}

void CatFaceFrames::Update() {
    if (_frames.empty()) {
        return;
    }
    _left -= GetEngine().GetTime().DeltaTime();
    if (_left > 0) {
        return;
    }
    // Moves on by at most one frame per Update, however long the delta was. Four frames with
    // _loopFrom at 2 run 0, 1, 2, 3, 2, 3; an index outside the list counts as no loop.
    if (_current + 1 < _frames.size()) {
        Show(_current + 1);
    } else if (_loopFrom >= 0 && static_cast<size_t>(_loopFrom) < _frames.size()) {
        Show(static_cast<size_t>(_loopFrom));
    } else {
        _left = 1;  // the last frame stays
    }
}

void CatSwell::Describe(eng::Fields& fields) {
    fields.Add("from", _from);
    fields.Add("to", _to);
    fields.Add("time", _time);
    fields.Add("delay", _delay);
}

void CatSwell::Awake() {
    _restScale = GetTransform().LocalScale();
}

void CatSwell::OnEnable() {
    auto& tweens = GetEngine().GetModule<eng::Tweens>();
    auto& transform = GetTransform();
    // Set before the delay begins, so the object waits at its starting size. With a rest scale of
    // 2 and the default factors it grows from 2 to 2.24, and stays there until disabled.
    transform.SetLocalScale(_restScale * _from);
    auto sequence = tweens.NewSequence();
    sequence.AppendInterval(_delay).Append(
        tweens.Scale(transform, _restScale * _to, _time).SetEase(eng::Ease::OutElastic));
    _tween = sequence;
}

void CatSwell::OnDisable() {
    // Killed before the scale is restored, or the tween could overwrite the authored value.
    _tween.Kill();
    _tween = {};
    GetTransform().SetLocalScale(_restScale);
}

void CatDrift::Describe(eng::Fields& fields) {
    fields.Add("period", _period);
    fields.Add("phase", _phase);
    fields.Add("drift", _drift);
    fields.Add("sway", _sway);
    fields.Add("growFrom", _growFrom);
    fields.Add("growTo", _growTo);
    fields.Add("turn", _turn);
    fields.Add("loop", _loop);
}

void CatDrift::Awake() {
    auto& transform = GetTransform();
    _restPosition = transform.LocalPosition();
    _restRotation = transform.LocalRotation();
    _restScale = transform.LocalScale();
    _renderer = GetComponent<eng::SpriteRenderer>();
    // The renderer is optional; without one the object still drifts and grows but does not fade.
    if (_renderer) {
        _restColor = _renderer->GetColor();
    }
}

void CatDrift::OnEnable() {
    _time = 0;
    Apply();
}

void CatDrift::Update() {
    _time += GetEngine().GetTime().DeltaTime();
    Apply();
}

void CatDrift::Apply() {
    float period = std::max(_period, 0.01f);
    float progress = _time / period + _phase;
    // A loop wraps back to the start, while a single run stops at 1, where the alpha is zero. A
    // negative phase without looping delays the picture: at -0.5 it stays transparent for the
    // first half period.
    progress = _loop ? Wrap01(progress) : std::min(progress, 1.0f);
    // In over the first fifth, out over the last two fifths.
    float alpha = std::clamp(std::min(progress / 0.2f, (1 - progress) / 0.4f), 0.0f, 1.0f);
    auto& transform = GetTransform();
    // One and a half waves fit into a drift, so the sideways offset is zero at both its start and
    // its end.
    float sway = _sway * std::sin(kTau * progress * 1.5f);
    transform.SetLocalPosition(_restPosition + _drift * progress + eng::Vec2{sway, 0});
    transform.SetLocalRotation(_restRotation + _turn * progress);
    transform.SetLocalScale(_restScale * (_growFrom + (_growTo - _growFrom) * progress));
    if (_renderer) {
        // The fade multiplies the authored alpha: at progress 0.1 or 0.8 the factor is 0.5, so an
        // authored 0.6 shows as 0.3. It is zero at both ends, which hides the jump back when
        // looping.
        _renderer->SetColor(_restColor.WithAlpha(_restColor.a * alpha));
    }
}

}  // namespace lv

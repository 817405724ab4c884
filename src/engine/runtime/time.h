#pragma once

#include <cstdint>

namespace eng {

/// The frame's clocks. Game time is scaled by `TimeScale`; unscaled time follows the real clock. During a fixed
/// step `DeltaTime` is the step length.
class Time {
public:
    static constexpr double kFixedStep = 0.02;
    /// The longest frame the game simulates; a longer stall (a breakpoint, a slow load) counts as this long.
    static constexpr double kMaxFrame = 0.1;

    [[nodiscard]] float DeltaTime() const { return static_cast<float>(_inFixedStep ? kFixedStep : _delta); }
    [[nodiscard]] float UnscaledDeltaTime() const { return static_cast<float>(_unscaledDelta); }
    [[nodiscard]] float FixedDeltaTime() const { return static_cast<float>(kFixedStep); }
    [[nodiscard]] double ScaledTime() const { return _scaled; }
    [[nodiscard]] double UnscaledTime() const { return _unscaled; }
    [[nodiscard]] double FixedTime() const { return _fixed; }
    [[nodiscard]] float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0 ? 0 : scale; }
    [[nodiscard]] uint64_t FrameCount() const { return _frame; }
    /// How far the frame lies between the last fixed step and the next, in [0, 1): bodies are drawn there.
    [[nodiscard]] float Interpolation() const { return static_cast<float>(_accumulator / kFixedStep); }
    [[nodiscard]] bool InFixedStep() const { return _inFixedStep; }
    [[nodiscard]] int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

private:
    friend class Engine;
    double _delta = 0;
    double _unscaledDelta = 0;
    double _scaled = 0;
    double _unscaled = 0;
    double _fixed = 0;
    double _accumulator = 0;
    float _timeScale = 1;
    uint64_t _frame = 0;
    bool _inFixedStep = false;
    int _targetFrameRate = 60;
};

}  // namespace eng

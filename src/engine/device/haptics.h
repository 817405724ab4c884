#pragma once

#include "engine/runtime/engine.h"

namespace eng {

/// Vibration, where the device has it (a game controller's rumble here); elsewhere every call does nothing. One
/// global switch turns all of it off.
class Haptics final : public EngineModule {
public:
    Haptics();
    ~Haptics() override;
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    /// A short double buzz: something went wrong (the cat was hit).
    void Failure();
    /// One light tick.
    void LightImpact();
    /// A softer, shorter tick than the light one (an icon landing).
    void SoftImpact();
    /// A gentle swell.
    void SoftPulse();

    [[nodiscard]] bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled) { _enabled = enabled; }
    /// How many patterns were asked for while enabled (for tests; devices without rumble count too).
    [[nodiscard]] int PlayedCount() const { return _played; }

private:
    void Rumble(float low, float high, int milliseconds);

    bool _enabled = true;
    int _played = 0;
    void* _controller = nullptr;  // the first game controller, opened on demand
};

}  // namespace eng

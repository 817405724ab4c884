/*
 * Turns named effects into rumble calls with fixed strengths and lengths in milliseconds. All pass
 * through Rumble, which checks the switch, counts the request and looks for a controller the first
 * time one is needed.
 */
#include "engine/device/haptics.h"

#include <SDL.h>

#include <algorithm>

namespace eng {

Haptics::Haptics() = default;

Haptics::~Haptics() {
    if (_controller != nullptr) {
        SDL_GameControllerClose(static_cast<SDL_GameController*>(_controller));
    }
}

void Haptics::Rumble(float low, float high, int milliseconds) {
    if (!_enabled) {
        return;
    }
    // Counted before any device check, so the count is the same with or without a controller.
    ++_played;
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) {
        return;  // no controller support was started: nothing here can rumble
    }
    if (_controller == nullptr) {
        // Joystick indices also cover devices that SDL has no controller mapping for; those are
        // passed over.
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (SDL_IsGameController(i)) {
                _controller = SDL_GameControllerOpen(i);
                break;
            }
        }
    }
    if (_controller != nullptr) {
        // Clamping comes first because a value outside 0 to 1 would not fit the 16-bit strength;
        // 0.2 becomes 13107.
        auto strength = [](float value) { return static_cast<Uint16>(std::clamp(value, 0.f, 1.f) * 65535.f); };
        SDL_GameControllerRumble(static_cast<SDL_GameController*>(_controller), strength(low), strength(high),
                                 static_cast<Uint32>(milliseconds));
    }
}

void Haptics::Failure() {
    Rumble(0.8f, 0.6f, 180);
}

void Haptics::LightImpact() {
    Rumble(0.2f, 0.4f, 40);
}

void Haptics::SoftImpact() {
    Rumble(0.1f, 0.25f, 25);
}

void Haptics::SoftPulse() {
    Rumble(0.4f, 0.1f, 120);
}

}  // namespace eng

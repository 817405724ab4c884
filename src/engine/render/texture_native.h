#pragma once

// The SDL side of textures, for the engine's source files only.

#include <SDL2/SDL.h>

#include <memory>

#include "engine/device/display_native.h"
#include "engine/render/texture.h"

namespace eng {

struct Texture::Impl {
    std::weak_ptr<NativeDisplay> display;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    bool target = false;

    /// The SDL texture while its renderer lives, else null.
    [[nodiscard]] SDL_Texture* Get() const { return display.expired() ? nullptr : texture; }
};

}  // namespace eng

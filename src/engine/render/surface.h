#pragma once

// SDL surfaces for the engine's source files only.

#include <SDL2/SDL.h>

#include <memory>

#include "engine/render/image.h"

namespace eng {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// The surface's pixels as 8-bit RGBA.
Image ImageFromSurface(SDL_Surface& surface);

}  // namespace eng

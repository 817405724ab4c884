#pragma once

// The SDL objects behind a `Display`, for the engine's drawing code. Only engine source files include this.

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

/// Owned by the display through a shared pointer; textures keep a weak one, so that a texture that outlives
/// its renderer never touches it.
struct NativeDisplay {
    SDL_Window* window = nullptr;  // null when headless
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* headlessSurface = nullptr;  // what a headless renderer is bound to; it draws into targets only
};

}  // namespace eng

/*
 * Opens either an SDL window with a renderer or, when headless, a software renderer on a 1x1
 * surface, and works out where the game area sits in the picture. Size changes end in
 * ComputeGameArea, and the two conversion functions subtract the corner it stores, so pointer
 * positions are right only after a Refresh that follows a resize. In a window, each frame begins
 * by reading the size again and ends with an optional sleep that holds the target frame rate.
 */
#include "engine/device/display.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/core/errors.h"
#include "engine/device/display_native.h"

namespace eng {
namespace {

bool DummyDriverRequested() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver != nullptr && std::strcmp(driver, "dummy") == 0;
}

}  // namespace

Display::Display(DisplayOptions options) : _options(std::move(options)) {
    // The environment is consulted only if the options permit it, so a caller can insist on a real
    // window even with the dummy driver set.
    _headless = _options.headless || (_options.headlessFromEnvironment && DummyDriverRequested());
    _options.width = std::max(_options.width, 1);
    _options.height = std::max(_options.height, 1);
    // Written as a negated range test so that NaN, which fails both comparisons, also falls back
    // to the default shape.
    if (!(_options.tallestGameAspect > 0.01f && _options.tallestGameAspect < 100.f)) {
        _options.tallestGameAspect = 9.f / 21.f;
    }
    if (!(_options.gameAspect > 0.01f && _options.gameAspect < 100.f)) {
        _options.gameAspect = 9.f / 16.f;
    }
    _native = std::make_shared<NativeDisplay>();

    if (_headless) {
        // No video device is needed: the software renderer draws into offscreen targets only.
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
            throw Error(std::string("Cannot start the event queue: ") + SDL_GetError());
        }
        _native->headlessSurface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ABGR8888);
        _native->renderer =
            _native->headlessSurface != nullptr ? SDL_CreateSoftwareRenderer(_native->headlessSurface) : nullptr;
        if (_native->renderer == nullptr) {
            // The error text is copied before the cleanup calls, which could replace it. Cleanup
            // is by hand here and in the window branch because a destructor does not run for an
            // object whose constructor throws.
            std::string reason = SDL_GetError();
            SDL_FreeSurface(_native->headlessSurface);
            SDL_QuitSubSystem(SDL_INIT_EVENTS);
            throw Error("Cannot start the software renderer: " + reason);
        }
        _size = {_options.width, _options.height};
        ComputeGameArea();
        return;
    }

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw Error(std::string("No display found: ") + SDL_GetError());
    }
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    _native->window =
        SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                         _options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (_native->window == nullptr) {
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error("No display found: " + reason);
    }
    SDL_SetWindowMinimumSize(_native->window, 90, 160);
    _native->renderer = SDL_CreateRenderer(
        _native->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // Without an accelerated renderer the window still opens, drawn by the software one and
    // without the request for vertical sync.
    if (_native->renderer == nullptr) {
        _native->renderer = SDL_CreateRenderer(_native->window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (_native->renderer == nullptr) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(_native->window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw Error("No display found: cannot draw in the window: " + reason);
    }
    Refresh();
    _frameStart = SDL_GetPerformanceCounter();
}

// The renderer goes before the window or surface it is bound to. The last line must quit the same
// subsystem that the constructor started, hence the choice by `_headless`.
Display::~Display() {
    // Textures die with the renderer; their weak references to `_native` expire with it.
    SDL_DestroyRenderer(_native->renderer);
    if (_native->window != nullptr) {
        SDL_DestroyWindow(_native->window);
    }
    if (_native->headlessSurface != nullptr) {
        SDL_FreeSurface(_native->headlessSurface);
    }
    _native.reset();
    SDL_QuitSubSystem(_headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO);
}

bool Display::IsMinimized() const {
    if (_headless) {
        return false;
    }
    uint32_t flags = SDL_GetWindowFlags(_native->window);
    // A window with no pixels counts as minimized too, since its game area is empty.
    return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0 || _size.width <= 0 || _size.height <= 0;
}

void Display::SetSize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (_headless) {
        _size = {width, height};
        ComputeGameArea();
        return;
    }
    SDL_SetWindowSize(_native->window, width, height);
    Refresh();
}

void Display::Refresh() {
    if (_headless) {
        return;
    }
    int pixelsWide = 0;
    int pixelsHigh = 0;
    // The renderer reports real pixels and the window reports points. On a high-density screen
    // 1920 pixels over 960 points gives a density of 2.
    SDL_GetRendererOutputSize(_native->renderer, &pixelsWide, &pixelsHigh);
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(_native->window, &pointsWide, &pointsHigh);
    _size = {pixelsWide, pixelsHigh};
    _density = pointsWide > 0 ? static_cast<float>(pixelsWide) / static_cast<float>(pointsWide) : 1.f;
    ComputeGameArea();
}

void Display::ComputeGameArea() {
    float width = static_cast<float>(_size.width);
    float height = static_cast<float>(_size.height);
    float areaWidth = width;
    float areaHeight = height;
    if (height <= 0 || width <= 0) {
        _gameArea = {0, 0, 0, 0};
        return;
    }
    // If the options name a tallest shape wider than the game's own, the two limits collapse into
    // one instead of crossing.
    float tallest = std::min(_options.tallestGameAspect, _options.gameAspect);
    if (width / height > _options.gameAspect) {
        areaWidth = std::max(1.f, std::round(height * _options.gameAspect));
    } else if (width / height < tallest) {
        areaHeight = std::max(1.f, std::round(width / tallest));
    }
    _gameArea = {std::floor((width - areaWidth) / 2), std::floor((height - areaHeight) / 2), areaWidth, areaHeight};
}

// Converts points to pixels first, then moves the origin. With density 2 and an area starting at
// (656, 0), window point (400, 100) becomes (144, 200). Nothing is clamped: a point left of or
// above the area comes out negative.
Vec2 Display::WindowToGameArea(Vec2 windowPoint) const {
    return {windowPoint.x * _density - _gameArea.x, windowPoint.y * _density - _gameArea.y};
}

Vec2 Display::NormalizedWindowToGameArea(Vec2 fraction) const {
    return {fraction.x * static_cast<float>(_size.width) - _gameArea.x,
            fraction.y * static_cast<float>(_size.height) - _gameArea.y};
}

void Display::BeginFrame(Engine& engine) {
    Refresh();
}

// Sleeps for whatever remains of the frame's time, counted from the end of the previous call. At
// 60 frames per second, 5 ms of work leaves about 11.67 ms, which is cut to a delay of 11 whole
// milliseconds. A rate of zero or less means no sleep, except when minimized, where the rate
// becomes 10.
void Display::EndFrame(Engine& engine) {
    if (_headless || !_options.paceFrames) {
        return;
    }
    int rate = engine.GetTime().TargetFrameRate();
    if (IsMinimized()) {
        rate = rate > 0 ? std::min(rate, 10) : 10;  // nothing is drawn; wake only to read events
    }
    uint64_t frequency = SDL_GetPerformanceFrequency();
    if (rate > 0) {
        double frameSeconds = 1.0 / rate;
        double elapsed =
            static_cast<double>(SDL_GetPerformanceCounter() - _frameStart) / static_cast<double>(frequency);
        if (elapsed < frameSeconds) {
            SDL_Delay(static_cast<uint32_t>((frameSeconds - elapsed) * 1000.0));
        }
    }
    // Read after the sleep, so the next frame's elapsed time does not include this one's delay.
    _frameStart = SDL_GetPerformanceCounter();
}

}  // namespace eng

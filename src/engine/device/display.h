#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/runtime/engine.h"

namespace eng {

struct NativeDisplay;

/// A size in whole pixels.
struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

struct DisplayOptions {
    /// The window's first size in window points (pixels of the picture when headless).
    int width = 540;
    int height = 960;
    std::string title = "Lunavessa";
    /// Draw into an offscreen picture with the software renderer and open no window. By default on when the
    /// video driver is `dummy` (SDL_VIDEODRIVER=dummy), as in tests and the driver.
    bool headless = false;
    /// Also headless when SDL_VIDEODRIVER is `dummy`.
    bool headlessFromEnvironment = true;
    /// Width over height of the game area at its widest; a wider window shows it centred, the rest filled.
    float gameAspect = 9.f / 16.f;
    /// The game area's shape at its tallest: a window between the two shapes is filled, as a tall phone is; a
    /// taller one shows the tallest area centred.
    float tallestGameAspect = 9.f / 21.f;
    /// Sleep between frames to the engine's target frame rate (never when headless).
    bool paceFrames = true;
};

/// The window and what it draws with. The picture is drawn at the window's real pixel size, so it is sharp
/// at any pixel density; the game area is the largest centred rectangle inside it whose shape lies between the
/// game's widest and tallest shapes.
/// Screen positions elsewhere in the engine are in game-area pixels: origin at the game area's top-left
/// corner, x to the right, y down.
///
/// Without a display it fails at construction with "No display found: ..." (headless works anywhere).
class Display final : public EngineModule {
public:
    explicit Display(DisplayOptions options = {});
    ~Display() override;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    [[nodiscard]] bool IsHeadless() const { return _headless; }
    /// The picture's size in real pixels.
    [[nodiscard]] PixelSize Size() const { return _size; }
    /// The game area inside the picture, in pixels, with whole-pixel corners.
    [[nodiscard]] Rect GameArea() const { return _gameArea; }
    /// The part of the game area clear of notches and rounded corners, in game-area pixels (origin top-left):
    /// a desktop window has none, so it is the whole game area.
    [[nodiscard]] Rect SafeArea() const { return {0, 0, _gameArea.width, _gameArea.height}; }
    /// Real pixels per window point (2 on a typical high-density screen).
    [[nodiscard]] float PixelDensity() const { return _density; }
    [[nodiscard]] bool IsMinimized() const;
    [[nodiscard]] float GameAspect() const { return _options.gameAspect; }

    /// Resizes the window (in points) or the headless picture (in pixels).
    void SetSize(int width, int height);
    /// Reads the window's size again; the input module calls it after each batch of window events.
    void Refresh();

    /// A position in window points to game-area pixels.
    [[nodiscard]] Vec2 WindowToGameArea(Vec2 windowPoint) const;
    /// A position given as fractions of the window's size to game-area pixels.
    [[nodiscard]] Vec2 NormalizedWindowToGameArea(Vec2 fraction) const;

    void BeginFrame(Engine& engine) override;
    void EndFrame(Engine& engine) override;

    /// The window and renderer, for the engine's drawing code only.
    [[nodiscard]] const std::shared_ptr<NativeDisplay>& Native() const { return _native; }

private:
    void ComputeGameArea();

    DisplayOptions _options;
    bool _headless = false;
    std::shared_ptr<NativeDisplay> _native;
    PixelSize _size;
    Rect _gameArea;
    float _density = 1;
    uint64_t _frameStart = 0;  // performance-counter ticks at the last frame's end
};

}  // namespace eng

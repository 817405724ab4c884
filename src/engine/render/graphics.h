#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/device/display.h"
#include "engine/reactive/disposable.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/ref.h"

namespace eng {

class Camera;
class Renderer;
class Graphics;

/// What a renderer or world source is given while one camera draws.
struct RenderContext {
    DrawList& list;  // world units
    const Camera& camera;
    Graphics& graphics;
    /// Target pixels per world unit for this camera: one pixel is `1 / pixelsPerUnit` world units.
    float pixelsPerUnit;
};

/// Draws the frame: every enabled camera (those with a target texture first, then the screen's, each by
/// depth) with the renderers whose object layer is in its culling mask, then the screen list over them, then
/// shows the picture. Nothing is drawn while the window is minimised.
///
/// The whole picture is drawn into an offscreen target of the window's pixel size first, which is what
/// `ReadScreen` and `SaveScreenshot` read, with or without a window.
class Graphics final : public EngineModule {
public:
    explicit Graphics(Display& display);
    ~Graphics() override;
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    [[nodiscard]] Display& GetDisplay() const { return *_display; }

    /// The sorting layers from back to front. "Default" is always one of them (first, unless named elsewhere).
    void SetSortingLayers(std::vector<std::string> names);
    [[nodiscard]] const std::vector<std::string>& SortingLayers() const { return _sortingLayers; }
    /// The layer's place; an unknown name is logged once and counts as "Default".
    [[nodiscard]] int SortingLayerIndex(std::string_view name) const;

    /// The colour beside the game area when the window has another shape.
    void SetLetterboxColor(Color color) { _letterbox = color; }
    [[nodiscard]] Color LetterboxColor() const { return _letterbox; }

    /// The enabled camera that draws to the screen and is tagged "MainCamera", else the screen camera of the
    /// lowest depth; empty when there is none.
    [[nodiscard]] Ref<Camera> MainCamera() const;

    /// This frame's screen list (game-area pixels), drawn over every camera and emptied after drawing.
    [[nodiscard]] DrawList& Screen() { return _screen; }
    /// Called every frame while the screen list is filled, in the order added.
    Subscription AddScreenSource(std::function<void(DrawList& screen)> source);
    /// Called whenever a camera draws, after its renderers, in the order added. Sources apply the camera's
    /// culling mask themselves.
    Subscription AddWorldSource(std::function<void(RenderContext& context)> source);

    /// With drawing on demand, a frame draws only after `RequestDraw`: a run without a window that only now and then
    /// takes a picture skips the rest. Cameras drawn by hand into a texture are not affected.
    void SetDrawOnDemand(bool onDemand) { _drawOnDemand = onDemand; }
    void RequestDraw() { _drawRequested = true; }

    /// Draws one camera now into its target texture, or into the game area of the offscreen picture.
    void RenderCamera(const Camera& camera);

    /// The last drawn picture of the whole window, opaque.
    [[nodiscard]] Image ReadScreen() const;
    void SaveScreenshot(const std::filesystem::path& path) const;

    /// Batches and triangles handed to the renderer in the last frame.
    struct Stats {
        int batches = 0;
        int triangles = 0;
    };
    [[nodiscard]] Stats LastFrameStats() const { return _lastStats; }

    // For cameras and renderers.
    [[nodiscard]] uint64_t NextSequence() { return ++_sequence; }
    void AddCamera(const Ref<Camera>& camera);
    void RemoveCamera(const Camera& camera);
    void AddRenderer(const Ref<Renderer>& renderer);
    void RemoveRenderer(const Renderer& renderer);

    void Draw(Engine& engine) override;
    void Shutdown(Engine& engine) override;

    struct Source;  // a registered screen or world source

private:
    struct Scratch;
    void EnsureScreenTarget();
    void Flush(DrawList& list, const Matrix2D& toPixels, Rect viewport, Vec2 clipOffset);
    [[nodiscard]] std::vector<Ref<Camera>> CamerasInOrder() const;

    Display* _display;
    std::shared_ptr<RenderTexture> _screenTarget;
    std::vector<std::string> _sortingLayers{"Default"};
    mutable std::vector<std::string> _unknownLayersLogged;
    Color _letterbox{0.08f, 0.08f, 0.1f, 1};
    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<Renderer>> _renderers;
    std::shared_ptr<std::vector<std::shared_ptr<Source>>> _screenSources;
    std::shared_ptr<std::vector<std::shared_ptr<Source>>> _worldSources;
    std::unique_ptr<Scratch> _scratch;
    DrawList _screen;
    DrawList _world;
    bool _drawingWorld = false;
    bool _drawOnDemand = false;
    bool _drawRequested = false;
    uint64_t _sequence = 0;
    Stats _stats;
    Stats _lastStats;
};

}  // namespace eng

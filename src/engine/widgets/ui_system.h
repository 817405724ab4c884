#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/device/input.h"
#include "engine/render/graphics.h"
#include "engine/runtime/engine.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/font.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/pointer.h"

namespace eng {

struct UiOptions {
    /// Where the interface font's faces are.
    std::filesystem::path fontFolder = "/usr/share/fonts/truetype/comfortaa";
    /// How far a press must move, in canvas units of the reference resolution, before it becomes a drag.
    float dragThreshold = 10;
};

/// The interface: lays out every canvas's elements, draws them, and turns the pointer into events for them.
///
/// Each frame, at the start (after the `Input` module, so add it after that one) it lays the canvases out
/// and delivers the pointer's events: hits are tested front to back over the graphics that are raycast
/// targets, within their masks and where every canvas group above lets hits through; the event goes to the
/// nearest handler above the front-most hit (see `pointer.h`). When drawing it lays them out again, so changes
/// made during the frame show in it. Elements of inactive objects are neither laid out, drawn nor hit.
class UiSystem final : public EngineModule {
public:
    UiSystem(Graphics& graphics, Input& input, UiOptions options = {});
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    [[nodiscard]] Graphics& GetGraphics() const { return *_graphics; }
    [[nodiscard]] Input& GetInput() const { return *_input; }
    [[nodiscard]] FontLibrary& Fonts() { return *_fonts; }

    /// Lays out every canvas now and collects the pointer targets again.
    void ForceLayout();

    /// The raycast targets under a point of the game area, front-most first.
    [[nodiscard]] std::vector<Ref<Graphic>> RaycastAll(Vec2 screen) const;
    /// The front-most one's object; empty when the point hits no interface element.
    [[nodiscard]] Ref<GameObject> Raycast(Vec2 screen) const;
    /// Whether the pointer is over an interface element now, so that the world can ignore presses on buttons.
    [[nodiscard]] bool IsPointerOverUi() const { return static_cast<bool>(_hover); }
    [[nodiscard]] bool IsPointerOverUi(Vec2 screen) const { return static_cast<bool>(Raycast(screen)); }
    /// Whether the press in progress (or the last one) began over an interface element.
    [[nodiscard]] bool PressBeganOverUi() const { return _pressOverUi; }

    /// The element holding the keyboard focus: a text field while it is edited.
    [[nodiscard]] Ref<Component> Focused() const { return _focused; }
    /// Gives the focus to `component`; the one that held it hears `OnFocusLost` first.
    void SetFocus(const Ref<Component>& component);
    /// Takes the focus away; its holder hears `OnFocusLost`.
    void ClearFocus();

    /// The drag threshold in game-area pixels now.
    [[nodiscard]] float DragThresholdPixels() const;

    void AddCanvas(const Ref<Canvas>& canvas);
    void RemoveCanvas(const Canvas& canvas);
    [[nodiscard]] uint64_t NextCanvasSequence() { return ++_canvasSequence; }

    void BeginFrame(Engine& engine) override;
    void Shutdown(Engine& engine) override;

    struct Target;  // a raycast target as collected by the last layout

private:
    void LayoutAll();
    void LayoutCanvas(Canvas& canvas);
    /// Walks a laid-out canvas: collects its pointer targets and, with a list, draws it.
    void VisitCanvas(Canvas& canvas, DrawList* list, const Matrix2D& toList, DrawKey key);
    void DrawScreen(DrawList& screen);
    void DrawWorld(RenderContext& context);
    [[nodiscard]] std::vector<Ref<Canvas>> CanvasesInDrawOrder() const;
    void DeliverPointer();
    void UpdateHover(const Ref<GameObject>& hit, const PointerEventData& event);

    Graphics* _graphics;
    Input* _input;
    UiOptions _options;
    std::unique_ptr<FontLibrary> _fonts;
    std::vector<Ref<Canvas>> _canvases;
    std::vector<std::shared_ptr<Target>> _targets;  // back to front
    Subscription _screenSource;
    Subscription _worldSource;
    uint64_t _canvasSequence = 0;
    uint64_t _drawFrame = static_cast<uint64_t>(-1);  // the frame whose drawing has laid the canvases out

    // The pointer.
    Ref<GameObject> _hover;
    std::vector<Ref<GameObject>> _entered;  // objects told the pointer entered, innermost first
    Ref<GameObject> _pressObject;
    Ref<GameObject> _dragObject;
    bool _pressing = false;
    bool _dragging = false;
    bool _eligibleForClick = false;
    bool _pressOverUi = false;
    Vec2 _pressPosition{};
    Vec2 _lastPosition{};
    Ref<Component> _focused;
    Engine* _engine = nullptr;
};

}  // namespace eng

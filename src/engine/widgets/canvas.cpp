/*
 * Enters canvases in the `UiSystem` while they are enabled, picks the camera that draws them and
 * turns the display's safe area into anchors. Without a `UiSystem` or `Graphics` module the
 * methods do nothing or return neutral values.
 */
#include "engine/widgets/canvas.h"

#include "engine/render/graphics.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/ui_system.h"

namespace eng {

void Canvas::Describe(Fields& fields) {
    fields.Add("mode", _mode);
    fields.Add("sortingOrder", _sortingOrder);
    fields.Add("sortingLayer", _sortingLayer);
    fields.Add("referenceResolution", _referenceResolution);
    fields.Add("camera", _camera);
}

void Canvas::Awake() {
    if (auto* ui = GetEngine().FindModule<UiSystem>()) {
        // Taken here and not in `OnEnable`, so enabling a canvas again does not by itself move it
        // behind its equals.
        _sequence = ui->NextCanvasSequence();
    }
}

void Canvas::OnEnable() {
    if (auto* ui = GetEngine().FindModule<UiSystem>()) {
        ui->AddCanvas(Ref<Canvas>::To(*this));
    }
}

void Canvas::OnDisable() {
    if (auto* ui = GetEngine().FindModule<UiSystem>()) {
        ui->RemoveCanvas(*this);
    }
}

Ref<Camera> Canvas::DrawingCamera() const {
    if (_mode != CanvasMode::Camera) {
        return {};
    }
    if (_camera) {
        return _camera;
    }
    if (auto* graphics = GetEngine().FindModule<Graphics>()) {
        return graphics->MainCamera();
    }
    return {};
}

// In a game area 1000 high with a safe area from y = 100 and 800 high, the anchors run from 1 -
// 900 / 1000 = 0.1 to 1 - 100 / 1000 = 0.9.
Canvas::Anchors Canvas::SafeAreaAnchors() const {
    auto* graphics = GetEngine().FindModule<Graphics>();
    if (graphics == nullptr) {
        return {{0, 0}, {1, 1}};
    }
    const Display& display = graphics->GetDisplay();
    Rect area = display.GameArea();
    Rect safe = display.SafeArea();
    // An area without size would divide by zero; the whole canvas counts as safe then.
    if (area.width <= 0 || area.height <= 0) {
        return {{0, 0}, {1, 1}};
    }
    // The safe area is measured from the top-left, anchors from the bottom-left.
    return {{safe.x / area.width, 1 - (safe.y + safe.height) / area.height},
            {(safe.x + safe.width) / area.width, 1 - safe.y / area.height}};
}

void CanvasGroup::Describe(Fields& fields) {
    fields.Add("alpha", _alpha);
    fields.Add("interactable", _interactable);
    fields.Add("blocksRaycasts", _blocksRaycasts);
}

}  // namespace eng

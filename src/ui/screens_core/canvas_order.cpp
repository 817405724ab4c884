/*
 * Turns the display's safe area into fractional anchors for a rectangle, leaving it untouched when
 * graphics, the rectangle or a positive display size is absent.
 */
#include "ui/screens_core/canvas_order.h"

#include "engine/render/graphics.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/rect_transform.h"

namespace lv {

void SafeArea::SetupSafeArea() {
    auto* graphics = GetEngine().FindModule<eng::Graphics>();
    auto rect = GetComponent<eng::RectTransform>();
    if (graphics == nullptr || !rect) {
        return;
    }
    const auto& display = graphics->GetDisplay();
    eng::Rect area = display.GameArea();
    // In a 1000 by 2000 area, a full-width safe rectangle with y 100 and height 1860 gives
    // vertical anchors 0.02 and 0.95.
    eng::Rect safe = display.SafeArea();
    if (area.width <= 0 || area.height <= 0) {
        return;
    }
    // The display measures from the top-left, anchors from the bottom-left.
    rect->SetAnchors({safe.x / area.width, 1 - (safe.y + safe.height) / area.height},
                     {(safe.x + safe.width) / area.width, 1 - safe.y / area.height});
}

}  // namespace lv

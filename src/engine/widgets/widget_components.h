#pragma once

#include "engine/scene/component_registry.h"

namespace eng {

/// Lets scene files name the interface's components: "RectTransform", "Canvas", "CanvasGroup",
/// "LayoutElement", "ContentSizeFitter", "HorizontalLayoutGroup", "VerticalLayoutGroup", "GridLayoutGroup",
/// "Image", "RawImage", "Mask", "Text", "PointerEvents", "Button", "Toggle", "ToggleGroup", "Slider",
/// "ScrollArea" and "TextField".
void RegisterWidgetComponents(ComponentRegistry& registry);

}  // namespace eng

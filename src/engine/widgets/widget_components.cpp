/*
 * Enters each of the interface's component types in the registry under a fixed name, so that
 * components can be looked up from text.
 */
#include "engine/widgets/widget_components.h"

#include "engine/widgets/canvas.h"
#include "engine/widgets/graphic.h"
#include "engine/widgets/layout.h"
#include "engine/widgets/pointer_events.h"
#include "engine/widgets/scroll_area.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_field.h"
#include "engine/widgets/toggle.h"

namespace eng {

// The strings belong to the scene format: when a class is renamed its string has to stay, or
// existing scenes no longer find it. A new widget needs a line here before scenes can name it.
void RegisterWidgetComponents(ComponentRegistry& registry) {
    registry.Register<RectTransform>("RectTransform");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<LayoutElement>("LayoutElement");
    registry.Register<ContentSizeFitter>("ContentSizeFitter");
    registry.Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    registry.Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    registry.Register<GridLayoutGroup>("GridLayoutGroup");
    // The one entry whose name differs from its C++ type.
    registry.Register<UiImage>("Image");
    registry.Register<RawImage>("RawImage");
    registry.Register<Mask>("Mask");
    registry.Register<Text>("Text");
    registry.Register<PointerEvents>("PointerEvents");
    registry.Register<Button>("Button");
    registry.Register<Toggle>("Toggle");
    registry.Register<ToggleGroup>("ToggleGroup");
    registry.Register<Slider>("Slider");
    registry.Register<ScrollArea>("ScrollArea");
    registry.Register<TextField>("TextField");
}

}  // namespace eng

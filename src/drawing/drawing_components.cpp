/*
 * Binds component types to string names in one call, so that a registry which has been through it
 * can find the drawing components by name. It keeps no state of its own.
 */
#include "drawing/drawing_components.h"

#include "drawing/drawing_visualizers.h"
#include "drawing/line_demos.h"
#include "drawing/line_drawing_demo.h"
#include "drawing/mouse_drawing.h"
#include "drawing/pencil_ui.h"
#include "drawing/physical_line.h"
#include "drawing/spline_visualizers.h"
#include "drawing/touch_panel.h"

namespace lv {

// The names are plain strings, independent of the C++ identifiers: renaming a class leaves the
// lookup name as it was, while changing a string breaks whatever still refers to the old one. A
// new drawing component needs its own line here before it can be found by name.
void RegisterDrawingComponents(eng::ComponentRegistry& registry) {
    registry.Register<TouchPanel>("TouchPanel");
    registry.Register<MouseDrawing>("MouseDrawing");
    registry.Register<PhysicalLine>("PhysicalLine");
    registry.Register<MouseDrawingToPhysicalLine>("MouseDrawingToPhysicalLine");
    registry.Register<PhysicalLineVisualizer>("PhysicalLineVisualizer");
    registry.Register<MouseDrawingLineVisualizer>("MouseDrawingLineVisualizer");
    registry.Register<MouseDrawingBlockVisualizer>("MouseDrawingBlockVisualizer");
    registry.Register<MouseDrawingLineVisualizerPositionSetup>("MouseDrawingLineVisualizerPositionSetup");
    registry.Register<MouseDrawingColliderBuilder>("MouseDrawingColliderBuilder");
    registry.Register<PencilUI>("PencilUI");
    registry.Register<MouseDrawingSplineShapeVisualizer>("MouseDrawingSplineShapeVisualizer");
    registry.Register<MouseDrawingSplineShapeVisualizerPositionSetup>("MouseDrawingSplineShapeVisualizerPositionSetup");
    registry.Register<DrawLineSystem>("DrawLineSystem");
    registry.Register<MouseFollow>("MouseFollow");
    registry.Register<SlashLine>("SlashLine");
    registry.Register<LineDrawingDemo>("LineDrawingDemo");
}

}  // namespace lv

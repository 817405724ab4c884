#pragma once

#include "drawing/mouse_drawing.h"
#include "drawing/physical_line.h"
#include "engine/scene/component.h"

namespace lv {

/// The line drawing on its own, without a level: each finished stroke becomes the line body, which falls with its
/// mass; a new stroke takes the line back and freezes it until it is finished.
class LineDrawingDemo final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override;
    void Start() override;

private:
    void Freeze();
    void Release();

    eng::Ref<MouseDrawing> _mouseDrawing;
    eng::Ref<PhysicalLine> _physicalLine;
    float _lineMass = 50;
};

}  // namespace lv

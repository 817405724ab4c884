/*
 * Switches the line body between frozen and falling on the capture's start and finish events. The
 * capture is activated last, once both handlers are in place.
 */
#include "drawing/line_drawing_demo.h"

#include "core/helpers/physics_helper.h"
#include "engine/physics/rigidbody.h"

namespace lv {

void LineDrawingDemo::Describe(eng::Fields& fields) {
    fields.Add("mouseDrawing", _mouseDrawing);
    fields.Add("physicalLine", _physicalLine);
    fields.Add("lineMass", _lineMass);
}

void LineDrawingDemo::Start() {
    Freeze();
    _mouseDrawing->OnLineStarted().Subscribe([this] { Freeze(); }).AddTo(*this);
    // The bridge hands the stroke to the line first: it subscribed when it started, before this component.
    _mouseDrawing->OnLineFinished().Subscribe([this] { Release(); }).AddTo(*this);
    _mouseDrawing->Activate();
}

void LineDrawingDemo::Freeze() {
    auto body = _physicalLine->Rigidbody();
    PhysicsHelper::TurnOff(*body);
    _physicalLine->Clear();
    // Filling the line later sets only its position, so the rotation left by a fall is cleared
    // here.
    _physicalLine->GetTransform().SetPosition({});
    _physicalLine->GetTransform().SetRotation(0);
}

void LineDrawingDemo::Release() {
    // The bridge uses the same limit: with 3 points or fewer the line stays empty, so the body
    // stays off.
    if (_mouseDrawing->Points().size() <= 3) {
        return;
    }
    auto body = _physicalLine->Rigidbody();
    PhysicsHelper::TurnOn(*body);
    body->SetMass(_lineMass);
    body->SetFreezeRotation(false);
}

}  // namespace lv

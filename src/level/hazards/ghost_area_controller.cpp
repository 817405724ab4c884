/*
 * Scales the area's object to twice the radius whenever the component is enabled; a radius of 2
 * gives a scale of 4 on both axes.
 */
#include "level/hazards/ghost_area_controller.h"

#include "engine/scene/game_object.h"

namespace lv {

void GhostAreaController::Describe(eng::Fields& fields) {
    fields.Add("area", _area);
    fields.Add("radius", _radius);
    fields.Add("editorColor", _editorColor);
}

void GhostAreaController::OnEnable() {
    if (auto* area = _area.Get()) {
        float diameter = _radius * 2;
        area->GetTransform().SetLocalScale({diameter, diameter});
    }
}

}  // namespace lv

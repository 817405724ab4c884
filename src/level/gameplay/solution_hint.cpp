/*
 * Shows, hides, rebuilds and reads out the level's solution line. SetPoints writes the spline
 * while WorldPoints reads the edge collider, so the two agree only once the collider has been
 * baked from the spline.
 */
#include "level/gameplay/solution_hint.h"

#include "engine/physics/collider.h"
#include "engine/render/spline_shape.h"
#include "engine/scene/game_object.h"

namespace lv {

void SolutionHint::Show() {
    Object().SetActive(true);
}

void SolutionHint::Hide() {
    Object().SetActive(false);
}

void SolutionHint::SetPoints(const std::vector<eng::Vec2>& points) {
    auto shape = GetComponent<eng::SplineShape>();
    if (!shape) {
        return;
    }
    shape->Clear();
    for (auto point : points) {
        shape->InsertPointAt(0, point);
    }
}

std::vector<eng::Vec2> SolutionHint::WorldPoints() const {
    auto edge = GetComponent<eng::EdgeCollider>();
    if (!edge || edge->Points().size() < 2) {
        return {};
    }
    std::vector<eng::Vec2> points;
    for (eng::Vec2 local : edge->Points()) {
        // The collider's points are local to the object, so its transform is applied to each.
        points.push_back(GetTransform().TransformPoint(local));
    }
    return points;
}

}  // namespace lv

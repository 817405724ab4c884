/*
 * Turns a finished stroke into an edge collider with fewer points and shows the same points on a
 * line renderer. The bridge passes the stroke on without its live tail; the line then centres its
 * object, converts the points to local space, simplifies them and raises its event. The visualizer
 * listens to that event, so collider and picture share one point list.
 */
#include "drawing/physical_line.h"

#include "core/helpers/math_help.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/runtime/engine.h"

namespace lv {

using eng::Vec2;

void PhysicalLine::Describe(eng::Fields& fields) {
    fields.Add("mask", _mask);
    fields.Add("maxDelta", _maxDelta);
    fields.Add("collisionCheckRadiusMultiplier", _collisionCheckRadiusMultiplier);
}

eng::Ref<eng::EdgeCollider> PhysicalLine::Collider() const {
    return GetComponent<eng::EdgeCollider>();
}

eng::Ref<eng::Rigidbody> PhysicalLine::Rigidbody() const {
    return GetComponent<eng::Rigidbody>();
}

// Keeps a point only where the path bends by more than maxDelta. Each q[j] is tried as the end of
// a straight run from the anchor; if a point between strays too far, q[j - 1] is kept and becomes
// the new anchor. With maxDelta 0.1, the points (0,0), (1,0), (2,0), (2,1), (2,2) reduce to (0,0),
// (2,0), (2,2).
std::vector<Vec2> PhysicalLine::Simplify(const std::vector<Vec2>& q, float maxDelta) {
    std::vector<Vec2> result;
    if (q.empty()) {
        return result;
    }
    size_t anchor = 0;
    for (size_t j = 2; j < q.size(); ++j) {
        for (size_t k = anchor + 1; k < j; ++k) {
            if (MathHelp::DistanceToRay(q[k], q[anchor], q[j] - q[anchor]) > maxDelta) {
                // Anchor 0 means that nothing has been stored yet. Later anchors are at least 1,
                // so the first point goes in once, either here or after the loop.
                if (anchor == 0) {
                    result.push_back(q[0]);
                }
                anchor = j - 1;
                result.push_back(q[anchor]);
                break;
            }
        }
    }
    if (anchor == 0) {
        result.push_back(q[0]);
    }
    // The end is always added, so a single input point comes out twice.
    result.push_back(q.back());
    return result;
}

void PhysicalLine::SetPointsOptimized(const std::vector<Vec2>& points, bool isWorldPosition) {
    if (points.empty()) {
        Clear();
        return;
    }
    Vec2 centroid{};
    for (Vec2 p : points) {
        centroid += p;
    }
    centroid = centroid / static_cast<float>(points.size());
    // The move has to precede reading the matrix below, or the local points would be relative to
    // the old position.
    GetTransform().SetPosition(centroid);

    std::vector<Vec2> local = points;
    // Points that are not in world space are taken as local already, though the object still moves
    // to their centroid.
    if (isWorldPosition) {
        auto toLocal = GetTransform().WorldToLocalMatrix();
        for (Vec2& p : local) {
            p = toLocal.Apply(p);
        }
    }
    auto simplified = Simplify(local, _maxDelta);
    if (auto collider = Collider()) {
        collider->SetPoints(simplified);
    }
    OnPointsSet.Invoke(simplified);
}

void PhysicalLine::Clear() {
    if (auto collider = Collider()) {
        collider->SetPoints({});
    }
    // The empty list makes listeners drop their picture together with the collider's points.
    OnPointsSet.Invoke({});
}

bool PhysicalLine::HasCollisions(Vec2 start, Vec2 end) const {
    float radius = 0.f;
    if (auto collider = Collider()) {
        radius = collider->EdgeRadius();
    }
    Vec2 delta = end - start;
    int mask = _mask ? _mask->Mask() : 0;
    return GetEngine()
        .GetModule<eng::Physics>()
        .CircleCast(start, radius * _collisionCheckRadiusMultiplier, delta.Normalized(), delta.Length(), mask)
        .has_value();
}

void MouseDrawingToPhysicalLine::Describe(eng::Fields& fields) {
    fields.Add("mouseDrawing", _mouseDrawing);
    fields.Add("physicalLine", _physicalLine);
}

void MouseDrawingToPhysicalLine::Start() {
    _mouseDrawing->OnLineFinished()
        .Subscribe([this] {
            const auto& points = _mouseDrawing->Points();
            if (points.size() > 3) {
                // The last entry is the live tail and is left out, so four captured points hand
                // over three.
                _physicalLine->SetPointsOptimized(std::vector<Vec2>(points.begin(), points.end() - 1), true);
            }
        })
        .AddTo(*this);
}

void PhysicalLineVisualizer::Describe(eng::Fields& fields) {
    fields.Add("line", _line);
}

void PhysicalLineVisualizer::Start() {
    _renderer = GetComponent<eng::LineRenderer>();
    _token = _line->OnPointsSet.Add([this](const std::vector<Vec2>& points) { Show(points); });
}

void PhysicalLineVisualizer::OnDestroy() {
    // The callback captures this component, so it has to be removed here, or a later point change
    // would call into a destroyed object. The line is tested first because it may already be gone.
    if (_line && _token != 0) {
        _line->OnPointsSet.Remove(_token);
    }
}

void PhysicalLineVisualizer::Show(const std::vector<Vec2>& points) {
    if (!_renderer) {
        return;
    }
    _renderer->SetPositionCount(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) {
        _renderer->SetPosition(static_cast<int>(i), points[i]);
    }
}

}  // namespace lv

/*
 * Records where an object has been and draws those points as a band that changes colour with age.
 * `LateUpdate` drops expired points and then may add the current position; `Render` turns what is
 * left, plus the object's position now, into triangles. Both read the same scaled clock, so the
 * trail stops ageing while game time stands still.
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/shape_mesh.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

constexpr size_t kMostPoints = 10000;

Color MixColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace

void TrailRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Add("time", _time);
    fields.Add("width", _width);
    fields.Add("widthMultiplier", _widthMultiplier);
    fields.Add("startColor", _startColor);
    fields.Add("endColor", _endColor);
    fields.Add("minVertexDistance", _minVertexDistance);
    fields.Add("emitting", _emitting);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    Clear();  // a trail does not jump from where the object was before it went away
}

void TrailRenderer::SetColors(Color start, Color end) {
    _startColor = start;
    _endColor = end;
}

void TrailRenderer::Clear() {
    _points.clear();
}

// Points lie in time order, so trimming stops at the first one young enough to stay. A negative or
// non-finite `_time` counts as 0 and empties the trail.
void TrailRenderer::Forget(double now) {
    double keep = std::isfinite(_time) ? std::max(static_cast<double>(_time), 0.0) : 0.0;
    while (!_points.empty() && (now - _points.front().time >= keep || _points.size() > kMostPoints)) {
        _points.pop_front();
    }
}

void TrailRenderer::LateUpdate() {
    double now = GetEngine().GetTime().ScaledTime();
    // Runs before the emitting check so that a trail switched off goes on shrinking. As it also
    // precedes the push below, the queue can briefly hold 10001 points.
    Forget(now);
    if (!_emitting) {
        return;
    }
    Vec2 position = GetTransform().Position();
    if (!position.IsFinite()) {
        return;
    }
    // The floor keeps an object at rest from adding a point each frame: with a step of 0, a
    // distance of 0 would pass the test.
    float step = std::isfinite(_minVertexDistance) ? std::max(_minVertexDistance, 1e-4f) : 0.02f;
    if (_points.empty() || Distance(_points.back().position, position) >= step) {
        _points.push_back({position, now});
    }
}

void TrailRenderer::Render(RenderContext& context) {
    // Written as a negation so that NaN is turned away too.
    if (_points.empty() || !(context.pixelsPerUnit > 0)) {
        return;
    }
    double now = GetEngine().GetTime().ScaledTime();
    float life = std::isfinite(_time) && _time > 0 ? _time : 0.f;
    if (life <= 0) {
        return;
    }
    std::vector<Vec2> line;
    std::vector<float> ages;
    line.reserve(_points.size() + 1);
    for (const Point& point : _points) {
        float age = static_cast<float>(now - point.time);
        // `SetTime` may have shortened the life since the last `Forget`.
        if (age >= life) {
            continue;
        }
        line.push_back(point.position);
        ages.push_back(age);
    }
    Vec2 head = GetTransform().Position();
    // Joins the band to the object between kept points. A head almost on top of the last point is
    // left out, since so short a segment has no reliable direction.
    if (_emitting && head.IsFinite() && (line.empty() || Distance(line.back(), head) > 1e-5f)) {
        line.push_back(head);
        ages.push_back(0);
    }
    if (line.size() < 2) {
        return;
    }
    float width = _width * _widthMultiplier;
    if (!(width > 0) || !std::isfinite(width)) {
        return;
    }
    std::vector<Vec2> normals = StripNormals(line, false);
    std::vector<StripPoint> strip(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
        // With a life of 0.5 s, a point aged 0.125 s lies a quarter of the way to the end colour.
        Color color = MixColor(_startColor, _endColor, Clamp01(ages[i] / life)) * _tint;
        strip[i] = {line[i], normals[i], 0, Color32::From(color)};
    }
    _vertices.clear();
    _indices.clear();
    // One pixel in world units. At 100 pixels per unit and a width of 0.1, the feather is 0.01 and
    // `inner` 0.045, so the rim spans 0.045 to 0.055 around the true edge at 0.05.
    float feather = 1.f / context.pixelsPerUnit;
    // The soft rims are centred on the true edges.
    float inner = std::max(width / 2 - feather / 2, 0.f);
    AppendStrip(strip, inner, -inner, feather, _vertices, _indices);
    context.list.AddTriangles(Key(context.graphics), nullptr, _vertices, _indices);
}

}  // namespace eng

/*
 * Keeps a polyline's points and look, and turns them into triangles when drawn, reusing the last
 * set while nothing that shaped it has changed. Each setter, like Describe, ends in Changed, which
 * only marks the triangles stale; Render rebuilds them through BuildLineMesh at the next drawing,
 * so many edits between two drawings cost one rebuild. A new member that shapes the line needs the
 * same call, or the old triangles stay on screen.
 */
#include "engine/render/line_renderer.h"

#include <cmath>

#include "engine/core/errors.h"
#include "engine/scene/game_object.h"

namespace eng {

void LineRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields.Add("positions", _positions);
    fields.Add("width", _width);
    fields.Add("widthMultiplier", _widthMultiplier);
    fields.Add("startColor", _startColor);
    fields.Add("endColor", _endColor);
    fields.Add("useWorldSpace", _useWorldSpace);
    fields.Add("loop", _loop);
    Changed();
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line; cast without the clamp it would become a huge size.
    _positions.resize(static_cast<size_t>(std::max(count, 0)));
    Changed();
}

Vec2 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        throw Error("Line position index out of range");
    }
    return _positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vec2 position) {
    if (index < 0 || index >= PositionCount()) {
        throw Error("Line position index out of range");
    }
    _positions[static_cast<size_t>(index)] = position;
    Changed();
}

void LineRenderer::SetPositions(std::span<const Vec2> positions) {
    _positions.assign(positions.begin(), positions.end());
    Changed();
}

void LineRenderer::SetWidth(float width) {
    _width = width;
    Changed();
}

void LineRenderer::SetWidthMultiplier(float multiplier) {
    _widthMultiplier = multiplier;
    Changed();
}

void LineRenderer::SetStartColor(Color color) {
    _startColor = color;
    Changed();
}

void LineRenderer::SetEndColor(Color color) {
    _endColor = color;
    Changed();
}

void LineRenderer::SetUseWorldSpace(bool world) {
    _useWorldSpace = world;
    Changed();
}

void LineRenderer::SetLoop(bool loop) {
    _loop = loop;
    Changed();
}

void LineRenderer::SetColor(Color color) {
    _startColor = color;
    _endColor = color;
    Changed();
}

LineStyle LineRenderer::Style(float pixelsPerUnit) const {
    LineStyle style;
    // A product that is negative or not finite counts as zero width in the mesh builder. At 50
    // pixels per unit the feather is 0.02, so a width of 0.01 is drawn 0.02 wide at half the
    // alpha.
    style.width = _width * _widthMultiplier;
    style.startColor = Color32::From(_startColor);
    style.endColor = Color32::From(_endColor);
    style.loop = _loop;
    style.feather = pixelsPerUnit > 0 && std::isfinite(pixelsPerUnit) ? 1.f / pixelsPerUnit : 0.01f;
    return style;
}

void LineRenderer::Render(RenderContext& context) {
    if (_positions.size() < 2) {
        return;
    }
    // World points don't depend on the transform, so a constant stands in for its version and
    // moving the object causes no rebuild.
    uint64_t version = _useWorldSpace ? 0 : GetTransform().Version();
    // The rim is one pixel wide, so the triangles follow the camera's scale (within a percent).
    bool sameScale = std::fabs(_meshPixelsPerUnit - context.pixelsPerUnit) <= 0.01f * context.pixelsPerUnit;
    // The tolerance is relative: triangles made at 100 pixels per unit still serve at 100.9 but
    // are rebuilt at 102.
    if (!_meshValid || !sameScale || version != _meshTransformVersion) {
        _vertices.clear();
        _indices.clear();
        if (_useWorldSpace) {
            BuildLineMesh(_positions, Style(context.pixelsPerUnit), _vertices, _indices);
        } else {
            // Only the points go through the matrix. The width is applied to them afterwards, so
            // scaling the object stretches the path but not the stroke.
            const Matrix2D& toWorld = GetTransform().LocalToWorldMatrix();
            std::vector<Vec2> world;
            world.reserve(_positions.size());
            for (Vec2 point : _positions) {
                world.push_back(toWorld.Apply(point));
            }
            BuildLineMesh(world, Style(context.pixelsPerUnit), _vertices, _indices);
        }
        _meshValid = true;
        _meshPixelsPerUnit = context.pixelsPerUnit;
        _meshTransformVersion = version;
    }
    context.list.AddTriangles(Key(context.graphics), nullptr, _vertices, _indices);
}

}  // namespace eng

#pragma once

#include <span>
#include <vector>

#include "engine/render/line_mesh.h"
#include "engine/render/renderer.h"

namespace eng {

/// Draws a polyline through its positions, with round joins and caps and smooth edges at any window size.
/// Positions are world points, or points in the object's space when `useWorldSpace` is off; the width is in
/// world units either way. Thousands of points are fine; the triangles are kept until something changes.
class LineRenderer final : public Renderer {
public:
    void Describe(Fields& fields) override;
    void Render(RenderContext& context) override;

    [[nodiscard]] int PositionCount() const { return static_cast<int>(_positions.size()); }
    /// Grows with points at the origin or drops points from the end.
    void SetPositionCount(int count);
    /// Raises `Error` for an index outside [0, PositionCount()).
    [[nodiscard]] Vec2 GetPosition(int index) const;
    void SetPosition(int index, Vec2 position);
    void SetPositions(std::span<const Vec2> positions);
    [[nodiscard]] const std::vector<Vec2>& Positions() const { return _positions; }

    [[nodiscard]] float Width() const { return _width; }
    void SetWidth(float width);
    [[nodiscard]] float WidthMultiplier() const { return _widthMultiplier; }
    void SetWidthMultiplier(float multiplier);
    [[nodiscard]] Color StartColor() const { return _startColor; }
    void SetStartColor(Color color);
    [[nodiscard]] Color EndColor() const { return _endColor; }
    void SetEndColor(Color color);
    [[nodiscard]] bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world);
    [[nodiscard]] bool Loop() const { return _loop; }
    void SetLoop(bool loop);

    /// The start colour; setting it sets both ends (for fades and tints).
    [[nodiscard]] Color GetColor() const override { return _startColor; }
    void SetColor(Color color) override;

    /// The style that the line is drawn with at this many pixels per world unit.
    [[nodiscard]] LineStyle Style(float pixelsPerUnit) const;

private:
    void Changed() { _meshValid = false; }

    std::vector<Vec2> _positions;
    float _width = 0.1f;
    float _widthMultiplier = 1;
    Color _startColor;
    Color _endColor;
    bool _useWorldSpace = true;
    bool _loop = false;

    // The triangles of the last drawing and what they were made for.
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    bool _meshValid = false;
    float _meshPixelsPerUnit = 0;
    uint64_t _meshTransformVersion = 0;
};

}  // namespace eng

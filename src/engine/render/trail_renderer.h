#pragma once

#include <deque>
#include <vector>

#include "engine/render/renderer.h"

namespace eng {

/// Leaves a fading trail behind its object: the world positions it passed in the last `time` seconds of scaled
/// time, drawn as a band `width` times `widthMultiplier` wide whose colour runs from `startColor` at the object to
/// `endColor` at the trail's oldest end (give the end no alpha for a trail that fades out). A new point is kept
/// once the object has moved `minVertexDistance` from the last one; points older than `time` fall away, so a
/// trail that stops moving shrinks to nothing.
class TrailRenderer final : public Renderer {
public:
    void Describe(Fields& fields) override;
    void OnEnable() override;
    void LateUpdate() override;
    void Render(RenderContext& context) override;

    [[nodiscard]] float Time() const { return _time; }
    /// How long a point stays, in seconds.
    void SetTime(float seconds) { _time = seconds; }
    [[nodiscard]] float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    [[nodiscard]] float WidthMultiplier() const { return _widthMultiplier; }
    void SetWidthMultiplier(float multiplier) { _widthMultiplier = multiplier; }
    [[nodiscard]] Color StartColor() const { return _startColor; }
    [[nodiscard]] Color EndColor() const { return _endColor; }
    void SetColors(Color start, Color end);
    [[nodiscard]] float MinVertexDistance() const { return _minVertexDistance; }
    void SetMinVertexDistance(float distance) { _minVertexDistance = distance; }
    /// Whether it adds points as the object moves; the trail left so far still fades when off.
    [[nodiscard]] bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }

    /// A tint over both colours (for fades of the whole trail); white at first.
    [[nodiscard]] Color GetColor() const override { return _tint; }
    void SetColor(Color color) override { _tint = color; }

    /// Forgets the trail left so far.
    void Clear();

    struct Point {
        Vec2 position;    // world
        double time = 0;  // scaled time it was left at
    };
    /// The kept points, oldest first; the object's position now is drawn after them.
    [[nodiscard]] const std::deque<Point>& Points() const { return _points; }

private:
    void Forget(double now);

    float _time = 0.5f;
    float _width = 0.1f;
    float _widthMultiplier = 1;
    Color _startColor;
    Color _endColor = Color{1, 1, 1, 0};
    float _minVertexDistance = 0.02f;
    bool _emitting = true;
    Color _tint;

    std::deque<Point> _points;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace eng

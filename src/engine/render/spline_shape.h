#pragma once

#include <memory>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/spline.h"
#include "engine/render/sprite.h"

namespace eng {

/// The look of a spline shape: a fill for the inside of a closed shape and an edge strip along the curve.
/// Loaded through `Content` from a `.json` record (see `RegisterRenderAssets`), or made in code.
struct SplineShapeProfile {
    /// The inside's colour, multiplied with the fill sprite when there is one; no fill at zero alpha.
    Color fillColor;
    /// Repeated over the world at its own size, so that neighbouring shapes line up.
    std::shared_ptr<Sprite> fillSprite;
    /// Drawn along the curve: its height across the edge's width, its width repeated along the curve in whole
    /// copies (or stretched once over the whole curve). Its top lies outside a closed shape, and on the left of
    /// an open one (seen from its first point towards its last). Without a sprite the edge is a plain stroke in
    /// the edge colour, with round joins and ends.
    std::shared_ptr<Sprite> edgeSprite;
    Color edgeColor;
    /// Full width in the shape's units; no edge at 0.
    float edgeWidth = 0;
    /// Moves the edge outwards by this fraction of its width: 0 centres it on the curve, 0.5 puts it just
    /// outside.
    float edgeOffset = 0;
    bool stretchEdge = false;

    void Describe(Fields& fields) {
        fields.Add("fillColor", fillColor);
        fields.Add("fillSprite", fillSprite);
        fields.Add("edgeSprite", edgeSprite);
        fields.Add("edgeColor", edgeColor);
        fields.Add("edgeWidth", edgeWidth);
        fields.Add("edgeOffset", edgeOffset);
        fields.Add("stretchEdge", stretchEdge);
    }
};

/// Profile fields are authored as content keys ("shapes/meadow").
template <>
struct FieldTraits<std::shared_ptr<const SplineShapeProfile>> {
    static void Visit(Fields& fields, std::string_view name, std::shared_ptr<const SplineShapeProfile>& value) {
        fields.Asset(name,
                     AssetSlot{typeid(SplineShapeProfile), [&value](std::shared_ptr<void> asset, const std::string&) {
                                   value = std::static_pointer_cast<const SplineShapeProfile>(asset);
                               }});
    }
};

/// A sprite in the shape of a spline: landscape pieces and terrain. The control points lie in the object's
/// space; a closed shape is filled where its outline winds (a scribble that crosses itself is cleaned first) and
/// both kinds draw the profile's edge along the curve. Curves are cut finely enough for the window's pixel size
/// and every edge is soft, so the shape is smooth at any size.
///
/// The shape bakes its outline into colliders on its own object: a `PolygonCollider` gets the area of a closed
/// shape, or a band as wide as the profile's edge around an open one (at least 0.1); an `EdgeCollider` gets the
/// curve (a closed one comes back to its first point). With `autoUpdateCollider` on this happens when the shape
/// wakes and on every change of its points or of open and closed, not of its profile; `BakeCollider` does it at
/// once. Colliders set by hand in between keep their shape until the next bake.
///
/// Point changes that would put a point within `Spline::kMinPointDistance` of a neighbour raise
/// `SplinePointError` and change nothing.
class SplineShape final : public Renderer {
public:
    void Describe(Fields& fields) override;
    void Awake() override;
    void Render(RenderContext& context) override;

    [[nodiscard]] const Spline& GetSpline() const { return _spline; }
    [[nodiscard]] int PointCount() const { return _spline.Count(); }
    void Clear();
    void InsertPointAt(int index, Vec2 position);
    void RemovePointAt(int index);
    [[nodiscard]] Vec2 GetPosition(int index) const { return _spline.GetPosition(index); }
    void SetPosition(int index, Vec2 position);
    [[nodiscard]] TangentMode GetTangentMode(int index) const { return _spline.GetTangentMode(index); }
    void SetTangentMode(int index, TangentMode mode);
    [[nodiscard]] Vec2 GetLeftTangent(int index) const { return _spline.GetLeftTangent(index); }
    void SetLeftTangent(int index, Vec2 tangent);
    [[nodiscard]] Vec2 GetRightTangent(int index) const { return _spline.GetRightTangent(index); }
    void SetRightTangent(int index, Vec2 tangent);
    [[nodiscard]] bool IsOpenEnded() const { return _spline.IsOpenEnded(); }
    void SetOpenEnded(bool open);

    [[nodiscard]] const std::shared_ptr<const SplineShapeProfile>& Profile() const { return _profile; }
    void SetProfile(std::shared_ptr<const SplineShapeProfile> profile);

    /// A tint over the whole shape.
    [[nodiscard]] Color GetColor() const override { return _color; }
    void SetColor(Color color) override { _color = color; }

    [[nodiscard]] bool AutoUpdateCollider() const { return _autoUpdateCollider; }
    void SetAutoUpdateCollider(bool update);
    /// Hands the outline to the colliders on this object now.
    void BakeCollider();

    /// The curve as a polyline in the object's space, within 0.005 units of the true curve: what colliders get.
    [[nodiscard]] std::vector<Vec2> Outline() const;

private:
    void Changed();
    void BuildMesh(RenderContext& context, const std::shared_ptr<const Texture>& fillTexture,
                   const std::shared_ptr<const Texture>& edgeTexture);

    Spline _spline;
    std::shared_ptr<const SplineShapeProfile> _profile;
    Color _color;
    bool _autoUpdateCollider = true;

    // The triangles of the last drawing and what they were made for.
    std::vector<Vertex> _fillVertices;
    std::vector<int> _fillIndices;
    std::vector<Vertex> _edgeVertices;
    std::vector<int> _edgeIndices;
    bool _meshValid = false;
    uint64_t _meshSplineVersion = 0;
    uint64_t _meshTransformVersion = 0;
    float _meshPixelsPerUnit = 0;
    Color _meshColor;
    const SplineShapeProfile* _meshProfile = nullptr;
};

}  // namespace eng

/*
 * Turns a spline into the triangles of a fill and an edge, and into outlines for the colliders on
 * the same object. The methods that edit points pass the change to the spline and then call
 * Changed, which bakes the colliders if automatic updating is on. The mesh is built later, in
 * Render, and kept until the spline, transform, pixel scale, profile or tint differs from what it
 * was made for. Colliders are sampled in the object's own space at a fixed tolerance, the mesh in
 * world space at one that follows the pixel size.
 */
#include "engine/render/spline_shape.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/line_mesh.h"
#include "engine/render/shape_mesh.h"
#include "engine/scene/game_object.h"

namespace eng {
namespace {

// In the object's own units, as Outline samples without a transform. BakeCollider merges points
// closer than half of this, 0.0025.
constexpr float kColliderTolerance = 0.005f;
constexpr float kThinnestBand = 0.05f;  // half width of an open shape's polygon without an edge

// Positive for a counterclockwise outline with y up: the unit square (0,0), (1,0), (1,1), (0,1)
// sums to 2 and gives 1. The index wraps round, so callers must not repeat the first point to
// close the loop.
float SignedArea(const std::vector<Vec2>& points) {
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        area += points[i].Cross(points[(i + 1) % points.size()]);
    }
    return area / 2;
}

// The larger stretch of the two axes: with a = 2, d = 3 and b = c = 0 the result is 3. An unevenly
// scaled shape thus gets one edge width all round, taken from its larger scale.
float ScaleOf(const Matrix2D& m) {
    return std::max(Vec2{m.a, m.b}.Length(), Vec2{m.c, m.d}.Length());
}

/// The points without repeats (closer than `merge`), and without a last point equal to the first for a loop.
std::vector<Vec2> WithoutRepeats(const std::vector<Vec2>& points, float merge, bool loop) {
    std::vector<Vec2> unique;
    unique.reserve(points.size());
    for (Vec2 point : points) {
        // Measured from the last point kept, not the last one read, so many tiny steps still add
        // up to a new point. With a merge distance of 0.0025, points at 0, 0.002 and 0.004 keep
        // the first and the third.
        if (unique.empty() || Distance(unique.back(), point) > merge) {
            unique.push_back(point);
        }
    }
    if (loop && unique.size() > 2 && Distance(unique.front(), unique.back()) <= merge) {
        unique.pop_back();
    }
    return unique;
}

/// The edge's strip cut into copies of the texture along the curve: `us` run 0 to 1 over each copy.
void AppendTiledStrip(const std::vector<Vec2>& centre, const std::vector<Vec2>& normals, float tileLength, bool stretch,
                      float left, float right, float feather, Color32 color, std::vector<Vertex>& vertices,
                      std::vector<int>& indices) {
    // The caller must pass at least two points and one normal for each; the indexing below relies
    // on both.
    size_t count = centre.size();
    std::vector<float> along(count, 0.f);
    for (size_t i = 1; i < count; ++i) {
        along[i] = along[i - 1] + Distance(centre[i - 1], centre[i]);
    }
    float total = along.back();
    // Without any length there is nothing to divide into copies; the negated test also catches
    // NaN.
    if (!(total > 0)) {
        return;
    }
    // The count is rounded to whole copies, which then stretch or shrink to fill the curve: a
    // length of 10 with tiles of 3 gives 3 copies of 3.33 each, so no copy is cut off at the end
    // or at a loop's seam.
    int copies = stretch ? 1 : std::clamp(static_cast<int>(std::lround(total / tileLength)), 1, 100000);
    float length = total / static_cast<float>(copies);

    // The point at distance `s`, on the piece `segment` (whose start lies at or before s).
    auto pointAt = [&](float s, size_t segment, float u) {
        float span = along[segment + 1] - along[segment];
        float t = span > 0 ? (s - along[segment]) / span : 0;
        // At either end of a piece the corner's own normal is used, so that the strip keeps the
        // corner's shape there.
        if (t <= 1e-4f) {
            return StripPoint{centre[segment], normals[segment], u, color};
        }
        if (t >= 1 - 1e-4f) {
            return StripPoint{centre[segment + 1], normals[segment + 1], u, color};
        }
        Vec2 direction = (centre[segment + 1] - centre[segment]).Normalized();
        // Within a straight piece the sides are parallel to it: its own normal, on the side the corners use.
        Vec2 normal{-direction.y, direction.x};
        if (normal.Dot(normals[segment] + normals[segment + 1]) < 0) {
            normal = -normal;
        }
        return StripPoint{Lerp(centre[segment], centre[segment + 1], t), normal, u, color};
    };

    std::vector<StripPoint> copy;
    size_t segment = 0;
    for (int k = 0; k < copies; ++k) {
        float start = length * static_cast<float>(k);
        // The last copy ends at the total itself, since the product could round to just before or
        // after the final point.
        float end = k + 1 == copies ? total : length * static_cast<float>(k + 1);
        copy.clear();
        // Starts only grow, so the search goes on from the previous copy's piece. It stops at the
        // last piece because pointAt reads the point after it.
        while (segment + 2 < count && along[segment + 1] <= start) {
            ++segment;
        }
        copy.push_back(pointAt(start, segment, 0));
        size_t walk = segment;
        while (walk + 1 < count && along[walk + 1] < end) {
            if (along[walk + 1] > start) {
                // Corners strictly inside the copy are kept so that it bends with the curve. A
                // copy of length 2 that starts at 2 gives a corner at distance 3 the coordinate
                // 0.5.
                copy.push_back({centre[walk + 1], normals[walk + 1], (along[walk + 1] - start) / length, color});
            }
            ++walk;
        }
        copy.push_back(pointAt(end, std::min(walk, count - 2), 1));
        // Each copy is a strip of its own, because u must be 1 at the end of one and 0 at the
        // start of the next, at the same place on the curve.
        AppendStrip(copy, left, right, feather, vertices, indices);
    }
}

}  // namespace

void SplineShape::Describe(Fields& fields) {
    Renderer::Describe(fields);
    // The spline hands out its points as const, so the fields work on a copy that is written back
    // below. No colliders are baked here; Awake or a later change does that.
    std::vector<SplinePoint> points = _spline.Points();
    bool openEnded = _spline.IsOpenEnded();
    fields.Add("points", points);
    fields.Add("openEnded", openEnded);
    fields.Add("profile", _profile);
    fields.Add("color", _color);
    fields.Add("autoUpdateCollider", _autoUpdateCollider);
    if (points != _spline.Points()) {
        _spline.SetPoints(std::move(points));
    }
    _spline.SetOpenEnded(openEnded);
}

void SplineShape::Awake() {
    Renderer::Awake();
    if (_autoUpdateCollider) {
        BakeCollider();
    }
}

// The mesh needs no mark here, as Render compares the spline's version.
void SplineShape::Changed() {
    if (_autoUpdateCollider) {
        BakeCollider();
    }
}

void SplineShape::Clear() {
    _spline.Clear();
    Changed();
}

void SplineShape::InsertPointAt(int index, Vec2 position) {
    // A refused position throws here, before Changed, so the colliders keep matching the old
    // points.
    _spline.InsertPointAt(index, position);
    Changed();
}

void SplineShape::RemovePointAt(int index) {
    _spline.RemovePointAt(index);
    Changed();
}

void SplineShape::SetPosition(int index, Vec2 position) {
    _spline.SetPosition(index, position);
    Changed();
}

void SplineShape::SetTangentMode(int index, TangentMode mode) {
    _spline.SetTangentMode(index, mode);
    Changed();
}

void SplineShape::SetLeftTangent(int index, Vec2 tangent) {
    _spline.SetLeftTangent(index, tangent);
    Changed();
}

void SplineShape::SetRightTangent(int index, Vec2 tangent) {
    _spline.SetRightTangent(index, tangent);
    Changed();
}

void SplineShape::SetOpenEnded(bool open) {
    if (open != _spline.IsOpenEnded()) {
        _spline.SetOpenEnded(open);
        Changed();
    }
}

void SplineShape::SetProfile(std::shared_ptr<const SplineShapeProfile> profile) {
    _profile = std::move(profile);
    // Render compares profiles by address only, and a new profile may be allocated where a
    // released one used to lie, so the mesh is dropped explicitly.
    _meshValid = false;
}

void SplineShape::SetAutoUpdateCollider(bool update) {
    _autoUpdateCollider = update;
    if (update) {
        BakeCollider();
    }
}

std::vector<Vec2> SplineShape::Outline() const {
    return _spline.Sample(kColliderTolerance);
}

void SplineShape::BakeCollider() {
    auto polygon = GetComponent<PolygonCollider>();
    auto edge = GetComponent<EdgeCollider>();
    if (!polygon && !edge) {
        return;
    }
    bool open = _spline.IsOpenEnded();
    std::vector<Vec2> outline = WithoutRepeats(Outline(), kColliderTolerance / 2, !open);
    if (polygon) {
        if (!open) {
            // Fewer than three points enclose no area, so the collider is emptied rather than left
            // with its former shape.
            polygon->SetPaths(outline.size() >= 3 ? std::vector<std::vector<Vec2>>{outline}
                                                  : std::vector<std::vector<Vec2>>{});
        } else if (outline.size() >= 2) {
            float half = _profile != nullptr ? _profile->edgeWidth / 2 : 0.f;
            // An edge width of 0.3 gives a half width of 0.15; a width of 0.04 gives 0.02, which
            // is raised to 0.05. A missing profile or a width that is not finite also ends at
            // 0.05.
            half = std::isfinite(half) ? std::max(half, kThinnestBand) : kThinnestBand;
            std::vector<Vec2> normals = StripNormals(outline, false);
            std::vector<Vec2> band;
            band.reserve(outline.size() * 2);
            for (size_t i = 0; i < outline.size(); ++i) {
                band.push_back(outline[i] + normals[i] * half);
            }
            // Coming back along the other side in reverse order makes both sides one closed
            // outline; in the same order it would cross itself.
            for (size_t i = outline.size(); i-- > 0;) {
                band.push_back(outline[i] - normals[i] * half);
            }
            polygon->SetPoints(std::move(band));
        } else {
            polygon->SetPaths({});
        }
    }
    if (edge) {
        std::vector<Vec2> line = outline;
        // Two points stay a single line, as closing them would only run back over it.
        if (!open && line.size() >= 3) {
            line.push_back(line.front());
        }
        edge->SetPoints(line.size() >= 2 ? std::move(line) : std::vector<Vec2>{});
    }
}

void SplineShape::BuildMesh(RenderContext& context, const std::shared_ptr<const Texture>& fillTexture,
                            const std::shared_ptr<const Texture>& edgeTexture) {
    // Cleared before any early return, so a shape without a fill or an edge leaves empty lists
    // instead of old triangles. Render has already made sure of a profile and a positive, finite
    // pixel scale.
    _fillVertices.clear();
    _fillIndices.clear();
    _edgeVertices.clear();
    _edgeIndices.clear();
    const SplineShapeProfile& profile = *_profile;
    const Matrix2D& toWorld = GetTransform().LocalToWorldMatrix();
    float pixel = 1.f / context.pixelsPerUnit;
    bool closed = !_spline.IsOpenEnded();
    // Chords within a quarter pixel of the curve look like the curve.
    std::vector<Vec2> curve = WithoutRepeats(_spline.Sample(pixel / 4, &toWorld), pixel / 8, closed);
    if (curve.size() < 2) {
        return;
    }

    Color fill = profile.fillColor * _color;
    if (closed && curve.size() >= 3 && fill.a > 0) {
        AreaMesh area = TriangulateArea({curve});
        AppendArea(area, Color32::From(fill), pixel, _fillVertices, _fillIndices);
        // A fill texture implies a fill sprite, because Render gets the one from the other, so the
        // sprite can be read here without a test.
        if (fillTexture != nullptr) {
            TileOverCells(_fillVertices, _fillIndices, profile.fillSprite->Size());
        }
    }

    Color edge = profile.edgeColor * _color;
    float width = profile.edgeWidth * ScaleOf(toWorld);
    if (!(width > 0) || !std::isfinite(width) || edge.a <= 0) {
        return;
    }
    // The side that the edge's top faces: outside a closed shape, on the left of an open one.
    float side = closed && SignedArea(curve) > 0 ? -1.f : 1.f;
    std::vector<Vec2> normals = StripNormals(curve, closed);
    for (Vec2& normal : normals) {
        normal = normal * side;
    }
    float offset = std::clamp(profile.edgeOffset, -1.f, 1.f) * width;
    if (edgeTexture == nullptr) {
        std::vector<Vec2> centre = curve;
        for (size_t i = 0; i < centre.size(); ++i) {
            // The line mesh is centred on the points it gets, so the offset has to move the points
            // themselves.
            centre[i] += normals[i] * offset;
        }
        LineStyle style;
        style.width = width;
        style.startColor = Color32::From(edge);
        style.endColor = style.startColor;
        style.loop = closed;
        style.feather = pixel;
        BuildLineMesh(centre, style, _edgeVertices, _edgeIndices);
        return;
    }
    if (closed) {
        // AppendTiledStrip knows no loops, so the first point is repeated to cover the closing
        // piece. This comes after StripNormals, which was given the loop without a repeat, and the
        // copied normal makes both ends meet.
        curve.push_back(curve.front());
        normals.push_back(normals.front());
    }
    Vec2 pixels = profile.edgeSprite->PixelSize();
    // Keeps the sprite's proportions: 200 by 50 pixels on an edge 0.5 wide makes tiles 2 long. The
    // lower limit of one pixel below bounds the number of copies.
    float tileLength = pixels.y > 0 ? width * pixels.x / pixels.y : width;
    // With a width of 0.4 and an edgeOffset of 0.5 the offset is 0.2, so the strip reaches from
    // 0.4 outside down to 0, the curve itself.
    AppendTiledStrip(curve, normals, std::max(tileLength, pixel), profile.stretchEdge, width / 2 + offset,
                     -width / 2 + offset, pixel, Color32::From(edge), _edgeVertices, _edgeIndices);
}

void SplineShape::Render(RenderContext& context) {
    if (_profile == nullptr || _spline.Count() < 2 || !(context.pixelsPerUnit > 0) ||
        !std::isfinite(context.pixelsPerUnit)) {
        return;
    }
    const SplineShapeProfile& profile = *_profile;
    const Matrix2D& toWorld = GetTransform().LocalToWorldMatrix();
    std::shared_ptr<const Texture> fillTexture;
    if (profile.fillSprite != nullptr) {
        fillTexture = profile.fillSprite->TextureFor(context.pixelsPerUnit / profile.fillSprite->PixelsPerUnit());
        // Nothing is drawn without the texture, and the kept mesh is left alone, so the next call
        // simply tries again.
        if (fillTexture == nullptr) {
            return;
        }
    }
    std::shared_ptr<const Texture> edgeTexture;
    if (profile.edgeSprite != nullptr) {
        float height = std::max(profile.edgeSprite->PixelSize().y, 1.f);
        edgeTexture =
            profile.edgeSprite->TextureFor(context.pixelsPerUnit * profile.edgeWidth * ScaleOf(toWorld) / height);
        if (edgeTexture == nullptr) {
            return;
        }
    }
    uint64_t transformVersion = GetTransform().Version();
    // Small zoom steps reuse the mesh: built at 100, it still serves 100.5 but not 102. The
    // comparison is with the scale of the last build, so slow drift cannot add up unnoticed.
    bool sameScale = std::fabs(_meshPixelsPerUnit - context.pixelsPerUnit) <= 0.01f * context.pixelsPerUnit;
    if (!_meshValid || !sameScale || _meshSplineVersion != _spline.Version() ||
        _meshTransformVersion != transformVersion || _meshProfile != _profile.get() || !(_meshColor == _color)) {
        BuildMesh(context, fillTexture, edgeTexture);
        _meshValid = true;
        _meshSplineVersion = _spline.Version();
        _meshTransformVersion = transformVersion;
        _meshPixelsPerUnit = context.pixelsPerUnit;
        _meshProfile = _profile.get();
        _meshColor = _color;
    }
    DrawKey key = Key(context.graphics);
    // Textures are passed anew each time, since a sprite may return another raster while the mesh
    // stays the same.
    context.list.AddTriangles(key, fillTexture, _fillVertices, _fillIndices);
    context.list.AddTriangles(key, edgeTexture, _edgeVertices, _edgeIndices);
}

}  // namespace eng

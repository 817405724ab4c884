#include "engine/render/line_mesh.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kFarthest = 1e9f;

Color32 Mix(Color32 a, Color32 b, float t, float alphaScale) {
    auto channel = [t](uint8_t from, uint8_t to) {
        return static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
    };
    return {static_cast<uint8_t>(std::lround(channel(a.r, b.r))), static_cast<uint8_t>(std::lround(channel(a.g, b.g))),
            static_cast<uint8_t>(std::lround(channel(a.b, b.b))),
            static_cast<uint8_t>(std::lround(channel(a.a, b.a) * alphaScale))};
}

Color32 Transparent(Color32 color) {
    return {color.r, color.g, color.b, 0};
}

class Stroker {
public:
    Stroker(const LineStyle& style, std::vector<Vertex>& vertices, std::vector<int>& indices)
        : _vertices(vertices), _indices(indices) {
        float feather = std::isfinite(style.feather) && style.feather > 0 ? style.feather : 0.01f;
        float width = std::isfinite(style.width) && style.width > 0 ? style.width : 0.f;
        _alphaScale = 1;
        if (width < feather) {
            _alphaScale = width / feather;
            width = feather;
        }
        _half = width / 2;
        _inner = std::max(0.f, _half - feather / 2);
        _outer = _half + feather / 2;
        _feather = feather;
        // Enough sides that a circle of the outer radius strays less than a quarter of the feather.
        float ratio = std::clamp(1.f - 0.25f * feather / _outer, -1.f, 1.f);
        float step = std::acos(ratio);
        _fullCircleSides = std::clamp(static_cast<int>(std::ceil(2 * kPi / std::max(step, 1e-3f))), 8, 128);
    }

    [[nodiscard]] float Half() const { return _half; }
    [[nodiscard]] float AlphaScale() const { return _alphaScale; }

    /// A straight piece from a to b with its two rims; its ends are left open for joints and caps. It reaches
    /// a feather's width past both ends into the joint or cap, so that rounding in the rasteriser (the software
    /// one snaps corners to half pixels) cannot leave a crack between neighbouring pieces.
    void Segment(Vec2 a, Vec2 b, Color32 colorA, Color32 colorB) {
        Vec2 direction = (b - a).Normalized();
        Vec2 normal{-direction.y, direction.x};
        a -= direction * _feather;
        b += direction * _feather;
        int base = static_cast<int>(_vertices.size());
        for (auto [point, color] : {std::pair{a, colorA}, std::pair{b, colorB}}) {
            _vertices.push_back({point + normal * _outer, Transparent(color), {}});
            _vertices.push_back({point + normal * _inner, color, {}});
            _vertices.push_back({point - normal * _inner, color, {}});
            _vertices.push_back({point - normal * _outer, Transparent(color), {}});
        }
        for (int strip = 0; strip < 3; ++strip) {
            Quad(base + strip, base + strip + 1, base + 4 + strip + 1, base + 4 + strip);
        }
    }

    /// A round piece about `center`, from angle `start` through `sweep` radians (counter-clockwise when
    /// positive); a full circle for a sweep of 2 pi.
    void Arc(Vec2 center, float start, float sweep, Color32 color) {
        int sides = std::max(
            2, static_cast<int>(std::ceil(static_cast<float>(_fullCircleSides) * std::fabs(sweep) / (2 * kPi))));
        int base = static_cast<int>(_vertices.size());
        _vertices.push_back({center, color, {}});
        for (int i = 0; i <= sides; ++i) {
            float angle = start + sweep * static_cast<float>(i) / static_cast<float>(sides);
            Vec2 radial{std::cos(angle), std::sin(angle)};
            _vertices.push_back({center + radial * _inner, color, {}});
            _vertices.push_back({center + radial * _outer, Transparent(color), {}});
        }
        for (int i = 0; i < sides; ++i) {
            int inner = base + 1 + i * 2;
            int next = inner + 2;
            Triangle(base, inner, next);
            Quad(inner, inner + 1, next + 1, next);
        }
    }

    void Disc(Vec2 center, Color32 color) { Arc(center, 0, 2 * kPi, color); }

private:
    void Triangle(int a, int b, int c) {
        _indices.push_back(a);
        _indices.push_back(b);
        _indices.push_back(c);
    }
    void Quad(int a, int b, int c, int d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    std::vector<Vertex>& _vertices;
    std::vector<int>& _indices;
    float _alphaScale = 1;
    float _half = 0;
    float _inner = 0;
    float _outer = 0;
    float _feather = 0.01f;
    int _fullCircleSides = 16;
};

float Angle(Vec2 v) {
    return std::atan2(v.y, v.x);
}

}  // namespace

void BuildLineMesh(std::span<const Vec2> points, const LineStyle& style, std::vector<Vertex>& vertices,
                   std::vector<int>& indices) {
    if (points.size() < 2) {
        return;
    }
    Stroker stroker(style, vertices, indices);
    float merge = std::max(stroker.Half() * 1e-3f, 1e-6f);

    std::vector<Vec2> path;
    path.reserve(points.size());
    for (Vec2 point : points) {
        if (!point.IsFinite() || std::fabs(point.x) > kFarthest || std::fabs(point.y) > kFarthest) {
            continue;
        }
        if (!path.empty() && Distance(path.back(), point) <= merge) {
            continue;
        }
        path.push_back(point);
    }
    if (style.loop && path.size() > 2 && Distance(path.front(), path.back()) <= merge) {
        path.pop_back();
    }
    if (path.empty()) {
        return;
    }
    float alphaScale = stroker.AlphaScale();
    if (path.size() == 1) {
        stroker.Disc(path[0], Mix(style.startColor, style.endColor, 0, alphaScale));
        return;
    }

    bool loop = style.loop && path.size() > 2;
    size_t count = path.size();
    size_t segments = loop ? count : count - 1;
    std::vector<float> along(count + 1, 0.f);  // length from the start to each point; [count]: back to the start
    for (size_t i = 0; i < segments; ++i) {
        along[i + 1] = along[i] + Distance(path[i], path[(i + 1) % count]);
    }
    float total = along[segments] > 0 ? along[segments] : 1.f;
    auto colorAt = [&](size_t i) { return Mix(style.startColor, style.endColor, along[i] / total, alphaScale); };

    for (size_t i = 0; i < segments; ++i) {
        stroker.Segment(path[i], path[(i + 1) % count], colorAt(i), colorAt(i + 1));
    }

    for (size_t i = 0; i < count; ++i) {
        bool first = i == 0;
        bool last = i == count - 1;
        if (!loop && (first || last)) {
            // A round cap: the half circle beyond the end.
            Vec2 outward = first ? (path[0] - path[1]).Normalized() : (path[i] - path[i - 1]).Normalized();
            stroker.Arc(path[i], Angle(outward) - kPi / 2, kPi, first ? colorAt(0) : colorAt(segments));
            continue;
        }
        Vec2 previous = path[(i + count - 1) % count];
        Vec2 next = path[(i + 1) % count];
        Vec2 in = path[i] - previous;
        Vec2 out = next - path[i];
        in = in / in.Length();
        out = out / out.Length();
        float cross = in.Cross(out);
        float dot = in.Dot(out);
        Color32 color = colorAt(i);
        // Every point within the line's reach is nearest to the inside of some piece, which that piece's
        // band covers, or to a joint, from the outer side of its turn: the wedge between the two pieces'
        // outer edges covers that. So pieces and wedges together cover the line exactly, however short the
        // pieces. A reversal's wedge is the half circle ahead of the incoming piece.
        if (std::fabs(cross) > 1e-6f || dot < 0) {
            float side = cross > 0 ? -1.f : 1.f;
            Vec2 from = Vec2{-in.y, in.x} * side;
            float turn = std::atan2(std::fabs(cross), dot);
            stroker.Arc(path[i], Angle(from), turn * (cross > 0 ? 1.f : -1.f), color);
        }
    }
}

}  // namespace eng

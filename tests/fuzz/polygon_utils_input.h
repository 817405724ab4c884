#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "editor/polygon_utils.h"

namespace lv::test {

/// Reads a stroke or an outline out of arbitrary bytes, leaning towards what breaks plane geometry: points on a
/// coarse grid (so that edges touch, overlap and repeat exactly), repeats of earlier points, straight runs, raw
/// float bits and the float range's extremes.
///
/// byte 0: bit 0 open stroke or closed outline, bits 1-3 tip points, bits 4-7 radius; byte 1: step limit (0 keeps
/// the default); then per point a tag byte followed by its data.
class ShapeReader {
public:
    explicit ShapeReader(std::span<const uint8_t> bytes) : _bytes(bytes) {}

    bool Open() { return (Peek(0) & 1) != 0; }
    int32_t TipPoints() { return (Peek(0) >> 1) & 7; }
    float Radius() {
        constexpr float kRadii[] = {
            0.2f, 0.2f,  0.2f,  0.2f,   1e-6f,  0.05f, 1,  5,
            1e3f, 1e30f, 3e38f, 1e-38f, 1e-45f, 0,     -1, std::numeric_limits<float>::quiet_NaN()};
        return kRadii[Peek(0) >> 4];
    }
    int32_t StepLimit() { return Peek(1) == 0 ? PolygonUtils::MaxIterations : Peek(1) * 8; }

    std::vector<eng::Vec2> Points() {
        _at = 2;
        std::vector<eng::Vec2> points;
        while (_at < _bytes.size() && points.size() < kMaxPoints) {
            points.push_back(NextPoint(points));
        }
        return points;
    }

private:
    static constexpr size_t kMaxPoints = 300;

    uint8_t Peek(size_t at) { return at < _bytes.size() ? _bytes[at] : 0; }
    uint8_t Byte() { return _at < _bytes.size() ? _bytes[_at++] : 0; }
    float Raw() {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            bits = bits << 8 | Byte();
        }
        return std::bit_cast<float>(bits);
    }
    float Extreme() {
        constexpr float kExtremes[] = {std::numeric_limits<float>::quiet_NaN(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(),
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::lowest(),
                                       std::numeric_limits<float>::min(),
                                       std::numeric_limits<float>::denorm_min(),
                                       1e30f,
                                       -1e30f,
                                       1e-30f,
                                       0.0f,
                                       -0.0f,
                                       0.0001f,
                                       0.00005f,
                                       1e7f,
                                       16777217.0f};
        return kExtremes[Byte() & 15];
    }
    eng::Vec2 NextPoint(const std::vector<eng::Vec2>& points) {
        uint8_t tag = Byte();
        switch (tag & 7) {
            case 4:
                if (!points.empty()) {
                    return points[Byte() % points.size()];
                }
                break;
            case 5:
                return {Raw(), Raw()};
            case 6:
                return {Extreme(), Extreme()};
            case 7:
                if (points.size() >= 2) {
                    return points.back() * 2 - points[points.size() - 2];
                }
                break;
            default:
                break;
        }
        // A point of a grid of whole numbers from -128 to 127, scaled by a power of two from the tag's upper bits.
        float scale = std::ldexp(1.0f, (tag >> 3) - 16);
        auto x = static_cast<float>(static_cast<int8_t>(Byte()));
        auto y = static_cast<float>(static_cast<int8_t>(Byte()));
        return eng::Vec2{x, y} * scale;
    }

    std::span<const uint8_t> _bytes;
    size_t _at = 2;
};

inline bool AllFinite(std::span<const eng::Vec2> points) {
    return std::ranges::all_of(points, [](eng::Vec2 p) { return p.IsFinite(); });
}

/// A stroke small enough that its ring cannot leave the float range must become a ring of the promised size of
/// finite points; other strokes may be refused with PolygonError. Anything else aborts.
inline void CheckThickLine(std::span<const eng::Vec2> points, int32_t tipPoints, float radius) {
    bool drawable =
        points.size() >= 2 && std::isfinite(radius) && radius > 0 && radius < 1e30f &&
        std::ranges::all_of(points, [](eng::Vec2 p) { return std::abs(p.x) < 1e30f && std::abs(p.y) < 1e30f; });
    try {
        std::vector<eng::Vec2> ring = PolygonUtils::CreatePolygonForLine(points, tipPoints, radius);
        if (points.size() < 2 || ring.size() != 2 * (static_cast<size_t>(tipPoints) + points.size()) ||
            !AllFinite(ring)) {
            std::abort();
        }
    } catch (const PolygonError&) {
        if (drawable) {
            std::abort();
        }
    } catch (const std::out_of_range&) {
        if (points.size() >= 2) {
            std::abort();
        }
    }
}

/// Splitting must end in a list of non-empty contours of finite points, or in PolygonError; an empty outline may
/// also give std::out_of_range. Under a lower step limit it must end the same way, or fail with "Max iterations":
/// the limit only ever cuts the same work short.
inline void CheckClosedContours(std::span<const eng::Vec2> outline, int32_t stepLimit) {
    using Contours = std::vector<std::vector<eng::Vec2>>;
    auto split = [outline](int32_t limit) -> std::pair<Contours, std::string> {
        int32_t saved = std::exchange(PolygonUtils::MaxIterations, limit);
        std::pair<Contours, std::string> result;
        try {
            result.first = PolygonUtils::CreateClosedContours(outline);
        } catch (const PolygonError& error) {
            result.second = error.what();
        } catch (const std::out_of_range&) {
            if (!outline.empty()) {
                std::abort();
            }
            result.second = "empty";
        }
        PolygonUtils::MaxIterations = saved;
        return result;
    };
    auto [contours, error] = split(PolygonUtils::MaxIterations);
    for (const auto& contour : contours) {
        if (contour.empty() || !AllFinite(contour)) {
            std::abort();
        }
    }
    if (stepLimit < PolygonUtils::MaxIterations) {
        auto [limited, limitedError] = split(stepLimit);
        if (limitedError != "Max iterations" && (limited != contours || limitedError != error)) {
            std::abort();
        }
    }
}

/// Reads one shape from `bytes` and puts it through the matching operation.
inline void FeedShape(std::span<const uint8_t> bytes) {
    ShapeReader reader(bytes);
    std::vector<eng::Vec2> points = reader.Points();
    if (reader.Open()) {
        CheckThickLine(points, reader.TipPoints(), reader.Radius());
    } else {
        CheckClosedContours(points, reader.StepLimit());
    }
}

}  // namespace lv::test

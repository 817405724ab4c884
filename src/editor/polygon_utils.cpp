#include "editor/polygon_utils.h"

#include <cmath>
#include <numbers>

#include "core/helpers/math_help.h"

namespace lv {

using eng::Vec2;
using Edge = PolygonUtils::Edge;
using Point = PolygonUtils::Point;

namespace {

void Extend(std::vector<bool>& flags, int32_t index) {
    if (index < 0) {
        throw std::out_of_range("Negative edge index");
    }
    if (static_cast<size_t>(index) >= flags.size()) {
        flags.resize(static_cast<size_t>(index) + 1, false);
    }
}

// The thick line is worked out in doubles: a stroke of floats far from the origin still has finite differences and
// lengths there, and only the final points go back to floats.
struct DVec {
    double x = 0;
    double y = 0;
    DVec operator+(DVec o) const { return {x + o.x, y + o.y}; }
    DVec operator-(DVec o) const { return {x - o.x, y - o.y}; }
    DVec operator-() const { return {-x, -y}; }
    DVec operator*(double s) const { return {x * s, y * s}; }
};

DVec ToD(Vec2 v) {
    return {static_cast<double>(v.x), static_cast<double>(v.y)};
}

// v divided by its length when that exceeds 0.00001, else the zero vector.
DVec Unit(DVec v) {
    double length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.00001 ? DVec{v.x / length, v.y / length} : DVec{};
}

// v turned counter-clockwise by `degrees`.
DVec Rotate(DVec v, double degrees) {
    double r = degrees * std::numbers::pi / 180.0;
    double c = std::cos(r);
    double s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The side offset at point i: the forward direction turned clockwise by half the counter-clockwise angle from the
// backward to the forward direction, so that it points to the right of the direction of travel on a straight run
// and bisects the corner elsewhere. Its length stays 1 at corners.
DVec CornerVector(std::span<const Vec2> p, size_t i) {
    size_t last = p.size() - 1;
    DVec f;
    DVec g;
    if (i == 0) {
        f = Unit(ToD(p[1]) - ToD(p[0]));
        g = -f;
    } else if (i == last) {
        g = Unit(ToD(p[last - 1]) - ToD(p[last]));
        f = -g;
    } else {
        g = Unit(ToD(p[i - 1]) - ToD(p[i]));
        f = Unit(ToD(p[i + 1]) - ToD(p[i]));
    }
    double theta = std::atan2(g.x * f.y - g.y * f.x, g.x * f.x + g.y * f.y) * 180.0 / std::numbers::pi;
    if (theta < 0) {
        theta += 360;
    }
    return Rotate(f, -theta / 2);
}

// The point graph of one outline and the single step counter that bounds all work on it.
class ContourGraph {
public:
    explicit ContourGraph(std::span<const Vec2> outline) {
        auto m = static_cast<int32_t>(outline.size());
        _points.reserve(outline.size());
        for (int32_t i = 0; i < m; ++i) {
            _points.emplace_back(outline[static_cast<size_t>(i)], (i + 1) % m);
        }
    }

    void InsertCrossings();
    std::vector<std::vector<Vec2>> WalkCycles();

private:
    void Step() {
        if (++_steps > PolygonUtils::MaxIterations) {
            throw PolygonError("Max iterations");
        }
    }
    Point& At(int32_t index) { return _points.at(static_cast<size_t>(index)); }
    [[nodiscard]] int32_t Count() const { return static_cast<int32_t>(_points.size()); }
    [[nodiscard]] int32_t AdjacentCount(int32_t index) const {
        return static_cast<int32_t>(_points.at(static_cast<size_t>(index)).AdjacentIndices.size());
    }

    [[nodiscard]] Edge Next(Edge e) const {
        return e.EdgeIndex < AdjacentCount(e.PointIndex) - 1 ? Edge{e.PointIndex, e.EdgeIndex + 1}
                                                             : Edge{e.PointIndex + 1, 0};
    }
    [[nodiscard]] bool IsLast(Edge e) const {
        return e.PointIndex > Count() - 1 ||
               (e.PointIndex == Count() - 1 && e.EdgeIndex == AdjacentCount(e.PointIndex) - 1);
    }
    int32_t EndIndex(Edge e) { return At(e.PointIndex).AdjacentIndices.at(static_cast<size_t>(e.EdgeIndex)); }
    Vec2 StartPos(Edge e) { return At(e.PointIndex).Pos; }
    Vec2 EndPos(Edge e) { return At(EndIndex(e)).Pos; }
    bool Adjacent(Edge a, Edge b) {
        int32_t aEnd = EndIndex(a);
        int32_t bEnd = EndIndex(b);
        return a.PointIndex == b.PointIndex || a.PointIndex == bEnd || b.PointIndex == aEnd || aEnd == bEnd;
    }
    void Remove(Edge e) {
        auto& list = At(e.PointIndex).AdjacentIndices;
        if (e.EdgeIndex < 0 || static_cast<size_t>(e.EdgeIndex) >= list.size()) {
            throw std::out_of_range("Edge index out of range");
        }
        list.erase(list.begin() + e.EdgeIndex);
    }
    bool TrySplitAtCrossing(Edge e1, Edge e2);

    std::vector<Point> _points;
    int64_t _steps = 0;
};

// Where e1 and e2 cross, both are cut at a new point and meet there: each start keeps its edge count and the new
// point leads on to both old ends.
bool ContourGraph::TrySplitAtCrossing(Edge e1, Edge e2) {
    if (Adjacent(e1, e2)) {
        return false;
    }
    Vec2 x;
    if (!MathHelp::HasIntersection2D(StartPos(e1), EndPos(e1), StartPos(e2), EndPos(e2), false, x)) {
        return false;
    }
    // Slopes of edges near the float range can overflow; such a crossing is no place to cut.
    if (!x.IsFinite()) {
        return false;
    }
    int32_t end1 = EndIndex(e1);
    int32_t end2 = EndIndex(e2);
    auto t = Count();
    _points.emplace_back(x);
    At(e1.PointIndex).AdjacentIndices.push_back(t);
    At(e2.PointIndex).AdjacentIndices.push_back(t);
    At(t).AdjacentIndices = {end1, end2};
    Remove(e1);
    Remove(e2);
    return true;
}

// Compares every edge with the edges after it, cutting both at each crossing. After a cut the comparisons start
// over from the first edge of the cut edge's start point. The last edge of the list is compared only as the edge
// right after the first of the pair.
void ContourGraph::InsertCrossings() {
    Edge e1{0, 0};
    while (!IsLast(e1)) {
        Step();
        Edge e2 = Next(e1);
        bool cut = false;
        while (true) {
            Step();
            if (TrySplitAtCrossing(e1, e2)) {
                e1 = {e1.PointIndex, 0};
                cut = true;
                break;
            }
            e2 = Next(e2);
            if (IsLast(e2)) {
                break;
            }
        }
        if (!cut) {
            e1 = Next(e1);
        }
    }
}

// Repeatedly starts at the first edge that belongs to no contour yet and searches depth first, over points not yet
// on the path, for a way back to its start; each way found is one contour, listed from the start backwards along
// the path.
std::vector<std::vector<Vec2>> ContourGraph::WalkCycles() {
    std::vector<Edge> path;
    std::vector<std::vector<Vec2>> result;
    while (true) {
        Step();
        path.clear();
        Edge e{0, 0};
        Step();
        while (At(e.PointIndex).IsUsed(e.EdgeIndex)) {
            e = Next(e);
            if (IsLast(e)) {
                return result;
            }
            Step();
        }
        int32_t start = e.PointIndex;
        path.push_back(e);
        At(EndIndex(e)).SetMarked();
        At(start).SetMarkedEdge(e.EdgeIndex);
        while (EndIndex(path.back()) != start) {
            Step();
            int32_t q = EndIndex(path.back());
            const auto& adjacent = At(q).AdjacentIndices;
            int32_t found = -1;
            for (int32_t k = 0; k < static_cast<int32_t>(adjacent.size()); ++k) {
                if (!At(adjacent[static_cast<size_t>(k)]).IsMarked() && !At(q).IsMarkedEdge(k)) {
                    found = k;
                    break;
                }
            }
            if (found >= 0) {
                At(q).SetMarkedEdge(found);
                At(adjacent[static_cast<size_t>(found)]).SetMarked();
                path.push_back({q, found});
            } else {
                At(q).ClearMarked();
                path.pop_back();
                if (path.empty()) {
                    throw PolygonError("No closed path back to the start of a contour");
                }
            }
        }
        std::vector<Vec2>& contour = result.emplace_back();
        while (!path.empty()) {
            Step();
            Edge top = path.back();
            path.pop_back();
            At(top.PointIndex).SetUsed(top.EdgeIndex);
            contour.push_back(EndPos(top));
        }
        for (Point& point : _points) {
            Step();
            point.ClearMarked();
            point.ClearMarkedEdges();
        }
    }
}

void RequireFinite(std::span<const Vec2> points) {
    for (Vec2 p : points) {
        if (!p.IsFinite()) {
            throw PolygonError("Outline point is not a finite number");
        }
    }
}

}  // namespace

bool Point::IsUsed(int32_t index) {
    Extend(AdjacentUsed, index);
    return AdjacentUsed[static_cast<size_t>(index)];
}

void Point::SetUsed(int32_t index) {
    Extend(AdjacentUsed, index);
    AdjacentUsed[static_cast<size_t>(index)] = true;
}

bool Point::IsMarkedEdge(int32_t index) {
    Extend(MarkedEdge, index);
    return MarkedEdge[static_cast<size_t>(index)];
}

void Point::SetMarkedEdge(int32_t index) {
    Extend(MarkedEdge, index);
    MarkedEdge[static_cast<size_t>(index)] = true;
}

void Point::ClearMarkedEdges() {
    MarkedEdge.assign(MarkedEdge.size(), false);
}

std::vector<Vec2> PolygonUtils::CreatePolygonForLine(std::span<const Vec2> points, int32_t tipPoints, float radius) {
    if (points.size() < 2) {
        throw std::out_of_range("A thick line needs at least two points");
    }
    if (tipPoints < 0) {
        throw PolygonError("Negative number of tip points");
    }
    if (!std::isfinite(radius) || radius <= 0) {
        throw PolygonError("Line radius is not a positive finite number");
    }
    RequireFinite(points);

    const auto r = static_cast<double>(radius);
    const size_t last = points.size() - 1;
    // n + 2 steps over the half turn: the tip points lie strictly between the two side points.
    const double step = 180.0 / (tipPoints + 2);
    std::vector<Vec2> ring;
    ring.reserve(2 * (static_cast<size_t>(tipPoints) + points.size()));
    auto append = [&ring](DVec p) {
        Vec2 v{static_cast<float>(p.x), static_cast<float>(p.y)};
        if (!v.IsFinite()) {
            throw PolygonError("Thick line point out of range");
        }
        ring.push_back(v);
    };
    auto appendTip = [&](Vec2 at, DVec outward) {
        for (int32_t k = 1; k <= tipPoints; ++k) {
            append(ToD(at) + Rotate(outward, k * step - 90) * r);
        }
    };

    appendTip(points[0], Unit(ToD(points[0]) - ToD(points[1])));
    std::vector<DVec> offsets(points.size());
    for (size_t i = 0; i <= last; ++i) {
        offsets[i] = CornerVector(points, i) * r;
        append(ToD(points[i]) + offsets[i]);
    }
    appendTip(points[last], Unit(ToD(points[last]) - ToD(points[last - 1])));
    for (size_t i = last + 1; i-- > 0;) {
        append(ToD(points[i]) - offsets[i]);
    }
    return ring;
}

std::vector<std::vector<Vec2>> PolygonUtils::CreateClosedContours(std::span<const Vec2> contourPoints) {
    if (contourPoints.empty()) {
        throw std::out_of_range("An empty outline has no contours");
    }
    RequireFinite(contourPoints);
    ContourGraph graph(contourPoints);
    graph.InsertCrossings();
    return graph.WalkCycles();
}

}  // namespace lv

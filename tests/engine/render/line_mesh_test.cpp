/*
 * Checks the triangle mesh built for a line: that it stays valid for awkward input, is built
 * quickly for long strokes, and has the right soft edges, caps and colours. Most checks look at
 * geometry alone, so no window or engine is needed. Build wraps the mesh builder with fixed style
 * values, and ExpectWellFormed holds the rules that any resulting mesh must meet.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/render/line_mesh.h"

namespace eng {
namespace {

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

Mesh Build(const std::vector<Vec2>& points, bool loop = false, float width = 0.2f) {
    LineStyle style;
    style.width = width;
    style.loop = loop;
    style.feather = 0.01f;
    Mesh mesh;
    BuildLineMesh(points, style, mesh.vertices, mesh.indices);
    return mesh;
}

// The rules are whole triangles, finite positions and indices inside the vertex list. An empty
// mesh passes, so callers check separately whether something was drawn. A failed ASSERT leaves
// just this helper, and the calling test goes on.
void ExpectWellFormed(const Mesh& mesh) {
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    for (const Vertex& vertex : mesh.vertices) {
        ASSERT_TRUE(vertex.position.IsFinite());
    }
    for (int index : mesh.indices) {
        ASSERT_GE(index, 0);
        ASSERT_LT(static_cast<size_t>(index), mesh.vertices.size());
    }
}

TEST(LineMeshTest, DegenerateInputNeverBreaksTheMesh) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        bool loop;
        bool drawsSomething;
    };
    // The last field says whether triangles are expected. A single point draws nothing, but two
    // points at one place do, so the number of usable points matters and not the length between
    // them. Bad points among good ones must not spoil the rest of the line.
    const Case cases[] = {
        {"no points", {}, false, false},
        {"one point", {{1, 1}}, false, false},
        {"two points at one place", {{1, 1}, {1, 1}}, false, true},
        {"zero-length segments in a line", {{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 0}, {2, 1}}, false, true},
        {"doubling back", {{0, 0}, {2, 0}, {0, 0}, {2, 0}}, false, true},
        {"closed loop repeating its start", {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, true, true},
        {"loop of two points", {{0, 0}, {1, 0}}, true, true},
        {"not finite or far away", {{nan, 0}, {0, inf}, {1e20f, 0}, {0, 0}, {nan, nan}, {1, 0}}, false, true},
        {"only non-finite", {{nan, 0}, {0, inf}}, false, false},
        {"tiny steps", {{0, 0}, {1e-7f, 0}, {2e-7f, 0}, {0.5f, 1e-7f}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh = Build(c.points, c.loop);
        ExpectWellFormed(mesh);
        EXPECT_EQ(!mesh.indices.empty(), c.drawsSomething);
    }
    // Zero and invalid widths and feathers still give a finite (hairline) mesh.
    LineStyle odd;
    odd.width = nan;
    odd.feather = -1;
    Mesh mesh;
    BuildLineMesh(std::vector<Vec2>{{0, 0}, {1, 1}}, odd, mesh.vertices, mesh.indices);
    ExpectWellFormed(mesh);
}

TEST(LineMeshTest, ThousandsOfPointsStayQuickAndFinite) {
    std::vector<Vec2> stroke;
    for (int i = 0; i < 5000; ++i) {
        float t = static_cast<float>(i) * 0.01f;
        // Every third point lacks the 0.05 offset, so the stroke zigzags in tiny steps and keeps
        // the joins busy.
        stroke.push_back({std::cos(t * 7) * t, std::sin(t * 3) + (i % 3 == 0 ? 0.f : 0.05f)});
    }
    auto start = std::chrono::steady_clock::now();
    Mesh mesh = Build(stroke);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ExpectWellFormed(mesh);
    // At least two triangles, or six indices, per point on average shows that the stroke was not
    // thinned away.
    EXPECT_GT(mesh.indices.size(), 5000u * 6);
    EXPECT_LT(seconds, 1.0);  // generous: sanitised debug builds
}

TEST(LineMeshTest, EdgesFadeOutOverTheFeatherAndEndsAreRound) {
    LineStyle style;
    style.width = 1;
    style.feather = 0.1f;
    style.startColor = {0, 0, 0, 255};
    style.endColor = {255, 255, 255, 255};
    Mesh mesh;
    // The line lies on the x axis, so a vertex's |y| is its distance from the centre line. Both
    // end colours are opaque, so an alpha below 255 can come only from the feather.
    BuildLineMesh(std::vector<Vec2>{{0, 0}, {10, 0}}, style, mesh.vertices, mesh.indices);
    float widest = 0;
    float widestOpaque = 0;
    for (const Vertex& vertex : mesh.vertices) {
        float across = std::fabs(vertex.position.y);
        widest = std::max(widest, across);
        if (vertex.color.a == 255) {
            widestOpaque = std::max(widestOpaque, across);
        }
    }
    // 1 / 2 + 0.1 / 2 = 0.55 for the outer rim, and 0.5 - 0.05 = 0.45 for the opaque core.
    EXPECT_NEAR(widest, 0.55f, 1e-4f);        // half the width and half the feather
    EXPECT_NEAR(widestOpaque, 0.45f, 1e-4f);  // full colour ends half a feather inside the edge
    EXPECT_EQ(mesh.vertices.front().color.r, 0);
    // This check depends on the order in which vertices are written, with the first piece's start
    // before its far end; changing that layout means changing the index.
    EXPECT_EQ(mesh.vertices[4].color.r, 255);  // the far end of the first piece has the end colour

    // Round caps reach half the width (and half the feather) beyond each end.
    float left = 0;
    float right = 0;
    for (const Vertex& vertex : mesh.vertices) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
    }
    // The caps add the same 0.55 along x, before 0 and after 10.
    EXPECT_NEAR(left, -0.55f, 0.01f);
    EXPECT_NEAR(right, 10.55f, 0.01f);
}

}  // namespace
}  // namespace eng

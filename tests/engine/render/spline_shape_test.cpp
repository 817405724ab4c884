/*
 * Tests curves from their points up to physics: editing and sampling a spline, triangulating
 * outlines, drawing shapes, and baking colliders from them. The geometry tests call the code
 * directly and check its meshes with TriangleArea and ExpectSound. The drawing tests build shapes
 * through AddShape and Flat, run a frame and compare pixels at world positions. BakedColliderTest
 * extends that fixture with physics, so the same helpers make the ground its balls fall on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/render_fixture.h"
#include "engine/render/shape_mesh.h"
#include "engine/render/spline_shape.h"

namespace eng::testing {
namespace {

// Adds up signed areas, half the cross product of two sides, so a counter-clockwise triangle adds
// and a clockwise one subtracts. The triangle (0, 0), (1, 0), (1, 1) gives 1 * 1 / 2 = 0.5; an
// empty mesh gives 0.
float TriangleArea(const AreaMesh& mesh) {
    float area = 0;
    // Written as i + 2 < size because the size is unsigned: size - 2 would wrap round on an empty
    // mesh.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vec2 a = mesh.vertices[static_cast<size_t>(mesh.indices[i])];
        Vec2 b = mesh.vertices[static_cast<size_t>(mesh.indices[i + 1])];
        Vec2 c = mesh.vertices[static_cast<size_t>(mesh.indices[i + 2])];
        area += (b - a).Cross(c - a) / 2;
    }
    return area;
}

// ASSERT macros return from the function they stand in, which must be void for that. A failure
// therefore ends this helper and marks the test as failed, but the caller runs on.
void ExpectSound(const AreaMesh& mesh) {
    for (Vec2 vertex : mesh.vertices) {
        ASSERT_TRUE(vertex.IsFinite());
    }
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        for (size_t k = 0; k < 3; ++k) {
            // The sign comes first: a negative index cast to size_t turns into a huge number. The
            // corners are read below only once all three indices have passed.
            ASSERT_GE(mesh.indices[i + k], 0);
            ASSERT_LT(static_cast<size_t>(mesh.indices[i + k]), mesh.vertices.size());
        }
        Vec2 a = mesh.vertices[static_cast<size_t>(mesh.indices[i])];
        Vec2 b = mesh.vertices[static_cast<size_t>(mesh.indices[i + 1])];
        Vec2 c = mesh.vertices[static_cast<size_t>(mesh.indices[i + 2])];
        // The small negative allowance lets through slivers whose area rounding has pushed just
        // below zero.
        ASSERT_GE((b - a).Cross(c - a), -1e-6f) << "every triangle counter-clockwise";
    }
}

TEST(SplineTest, PointsTooCloseOrNotFiniteAreRefusedAndChangeNothing) {
    Spline spline;
    spline.InsertPointAt(0, {0, 0});
    spline.InsertPointAt(1, {1, 0});
    spline.InsertPointAt(2, {1, 1});
    // Taken after the three valid inserts, so comparing it again below shows whether a refused
    // edit left a trace.
    uint64_t version = spline.Version();
    EXPECT_THROW(spline.InsertPointAt(1, {0.005f, 0}), SplinePointError);     // beside its new left neighbour
    EXPECT_THROW(spline.SetPosition(2, {1, 0.004f}), SplinePointError);       // onto its left neighbour
    EXPECT_THROW(spline.SetPosition(2, {0.003f, 0.003f}), SplinePointError);  // closed: the first is a neighbour
    EXPECT_THROW(spline.InsertPointAt(3, {0, 0.002f}), SplinePointError);     // appended beside the first
    EXPECT_THROW(spline.SetPosition(0, {std::nanf(""), 0}), SplinePointError);
    EXPECT_THROW(spline.InsertPointAt(0, {1e30f, 0}), SplinePointError);
    EXPECT_EQ(spline.Version(), version);
    EXPECT_EQ(spline.Count(), 3);
    EXPECT_EQ(spline.GetPosition(2), (Vec2{1, 1}));

    spline.SetOpenEnded(true);
    spline.SetPosition(2, {0.003f, 0.003f});  // open: the first point is no neighbour of the last
    // With three points, index 3 is past the end for reading, though an insert may use it to
    // append. Inserting at 5 would leave a gap and is refused.
    EXPECT_THROW((void)spline.GetPosition(3), Error);
    EXPECT_THROW(spline.InsertPointAt(5, {3, 3}), Error);
    // This leaves (0, 0) and (0.003, 0.003) as neighbours, about 0.004 apart. Removal goes through
    // all the same; the spacing rule is tested on inserts and moves.
    spline.RemovePointAt(1);
    EXPECT_EQ(spline.Count(), 2);
    spline.Clear();
    EXPECT_EQ(spline.Count(), 0);
    EXPECT_TRUE(spline.Sample(0.01f).empty());
}

TEST(SplineTest, TangentModesShapeTheCurve) {
    Spline spline;
    spline.SetOpenEnded(true);
    for (Vec2 p : {Vec2{0, 0}, Vec2{1, 1}, Vec2{2, 0}}) {
        spline.InsertPointAt(spline.Count(), p);
    }
    // Samples afresh on each call, so it follows the tangent changes made between calls. The start
    // value of -1 lies below all three points.
    auto highest = [&] {
        float top = -1;
        for (Vec2 p : spline.Sample(0.001f)) {
            top = std::max(top, p.y);
        }
        return top;
    };
    // Linear: a corner, the straight pieces only.
    EXPECT_EQ(spline.Sample(0.001f).size(), 3u);
    // Continuous without tangents: smooth through the middle point, level at its top.
    spline.SetTangentMode(1, TangentMode::Continuous);
    std::vector<Vec2> smooth = spline.Sample(0.001f);
    EXPECT_GT(smooth.size(), 10u);
    EXPECT_NEAR(highest(), 1.f, 1e-4f);
    // Finds the sample nearest the middle point. The check after the loop needs a neighbour on
    // both sides, since middle - 1 would wrap at index 0.
    size_t middle = 0;
    for (size_t i = 0; i < smooth.size(); ++i) {
        middle = Distance(smooth[i], {1, 1}) < Distance(smooth[middle], {1, 1}) ? i : middle;
    }
    // Equal heights just before and just after the top mean that the curve passes through it
    // level.
    EXPECT_NEAR(smooth[middle - 1].y, smooth[middle + 1].y, 1e-3f);
    // Continuous with a tangent: mirrored.
    spline.SetRightTangent(1, {0.5f, 0.5f});
    // Only the right tangent was set; in Continuous mode the left one follows as its opposite.
    EXPECT_EQ(spline.GetLeftTangent(1), (Vec2{-0.5f, -0.5f}));
    EXPECT_GT(highest(), 1.05f);  // leaving the point upwards, the curve overshoots it
    // Broken: each side its own.
    spline.SetTangentMode(1, TangentMode::Broken);
    spline.SetLeftTangent(1, {-0.3f, 0});
    EXPECT_EQ(spline.GetRightTangent(1), (Vec2{0.5f, 0.5f}));
    // Samples of any curve stay within the tolerance asked for: the finer, the more.
    EXPECT_LT(spline.Sample(0.1f).size(), spline.Sample(0.001f).size());
}

TEST(TriangulateAreaTest, CleansCrossingsHolesAndNonsense) {
    std::vector<Vec2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    std::vector<Vec2> hole{{0.5f, 0.5f}, {0.5f, 1.5f}, {1.5f, 1.5f}, {1.5f, 0.5f}};  // clockwise
    std::vector<Vec2> clockwise(square.rbegin(), square.rend());
    // One input with the area its triangles should cover; name goes into the failure trace.
    struct Case {
        const char* name;
        std::vector<std::vector<Vec2>> outlines;
        float area;
    };
    // The bow tie crosses itself at (1, 1) and makes two triangles of area 1 with opposite
    // windings: both count, where a plain signed sum would give 0. The clockwise hole takes 1 from
    // the square's 4. Dropping the repeated or non-finite points leaves (0, 0), (1, 0), (1, 1) in
    // both cases, hence 0.5. A straight line and a pair of points enclose nothing and give an
    // empty area, not an error.
    std::vector<Case> cases{
        {"square", {square}, 4},
        {"clockwise square", {clockwise}, 4},
        {"bow tie", {{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, 2},
        {"square with a hole", {square, hole}, 3},
        {"points in a line", {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}}, 0},
        {"repeated points", {{{0, 0}, {0, 0}, {1, 0}, {1, 0}, {1, 1}, {1, 1}}}, 0.5f},
        {"not finite",
         {{{0, 0}, {std::nanf(""), 1}, {1, 0}, {std::numeric_limits<float>::infinity(), 5}, {1, 1}}},
         0.5f},
        {"too few", {{{0, 0}, {1, 1}}}, 0},
    };
    for (const Case& c : cases) {
        // ExpectSound reports its own lines, so the trace is what tells which case failed.
        SCOPED_TRACE(c.name);
        AreaMesh mesh = TriangulateArea(c.outlines);
        ExpectSound(mesh);
        EXPECT_NEAR(TriangleArea(mesh), c.area, 1e-3f);
    }
}

TEST(TriangulateAreaTest, APlayersScribbleTriangulates) {
    // A long random scribble that crosses itself many times, with jitter, spikes and returns.
    Random random(7);
    std::vector<Vec2> scribble;
    Vec2 at{0, 0};
    for (int i = 0; i < 600; ++i) {
        at += Vec2{random.Range(-0.6f, 0.6f), random.Range(-0.6f, 0.6f)};
        // Clamping keeps the walk in an 8 by 8 box and presses runs of points flat against its
        // sides, which adds overlapping collinear edges.
        at = {Clamp(at.x, -4, 4), Clamp(at.y, -4, 4)};
        scribble.push_back(at);
        if (i % 50 == 0) {
            scribble.push_back(at);  // a repeat
        }
    }
    AreaMesh mesh = TriangulateArea({scribble});
    ExpectSound(mesh);
    EXPECT_GT(mesh.indices.size(), 30u);
    // Shoelace sum over the cleaned contours, with the modulo joining the last point to the first.
    // A contour wound clockwise counts as negative, which is how a hole is taken off.
    float contourArea = 0;
    for (const auto& contour : mesh.contours) {
        for (size_t i = 0; i < contour.size(); ++i) {
            contourArea += contour[i].Cross(contour[(i + 1) % contour.size()]) / 2;
        }
    }
    EXPECT_NEAR(TriangleArea(mesh), contourArea, contourArea * 1e-3f);  // the triangles cover the cleaned area
    // The whole box, 8 * 8, is the upper limit: overlapping loops must be covered once, not once
    // per loop.
    EXPECT_LE(TriangleArea(mesh), 64.f);
}

// Fixture for shapes in a rendered scene: AddShape places one and Flat gives it a plain look.
class SplineShapeTest : public RenderFixture {
protected:
    // Points are relative to position. Open or closed is settled before the points go in, because
    // in a closed outline the last point also has the first as a neighbour for the spacing rule.
    // The profile is shared, so several shapes may be given the same one.
    Ref<SplineShape> AddShape(std::vector<Vec2> points, std::shared_ptr<SplineShapeProfile> profile, Vec2 position = {},
                              bool open = false) {
        auto shape = Make("Shape", position)->AddComponent<SplineShape>();
        shape->SetOpenEnded(open);
        for (Vec2 point : points) {
            shape->InsertPointAt(shape->PointCount(), point);
        }
        shape->SetProfile(std::move(profile));
        return shape;
    }
    // With the default edge width of 0 the shape is meant to show its fill alone.
    static std::shared_ptr<SplineShapeProfile> Flat(Color fill, Color edge = {}, float edgeWidth = 0) {
        auto profile = std::make_shared<SplineShapeProfile>();
        profile->fillColor = fill;
        profile->edgeColor = edge;
        profile->edgeWidth = edgeWidth;
        return profile;
    }
};

// The blob's points run clockwise and the square's counter-clockwise, so the fill is tested for
// both directions.
TEST_F(SplineShapeTest, FillCoversTheInsideOnlyAndTheEdgeRunsAlongTheCurve) {
    Color32 background = Hex("#203040");
    Color32 green = Hex("#6CC24A");
    Color32 brown = Hex("#4A3228");
    MakeCamera(background.ToColor(), 8);
    // A smooth blob: every point continuous, so the outline is round.
    auto blob = AddShape({{-3, 0}, {-1.5f, 2}, {0, 0}, {-1.5f, -2}}, Flat(green.ToColor()));
    for (int i = 0; i < blob->PointCount(); ++i) {
        blob->SetTangentMode(i, TangentMode::Continuous);
    }
    // A square with a dark edge 0.2 wide, centred on its outline.
    AddShape({{1, -1}, {3, -1}, {3, 1}, {1, 1}}, Flat(green.ToColor(), brown.ToColor(), 0.2f));
    // An open line draws its edge and no fill.
    AddShape({{-3, -3.5f}, {3, -3.5f}}, Flat(green.ToColor(), brown.ToColor(), 0.2f), {}, true);
    Frame();
    Image screen = graphics->ReadScreen();

    // The last two lie in the square clear of its edge, whose inner border is 0.1 inside the
    // outline: x from 1.1 to 2.9, y from -0.9 to 0.9.
    for (Vec2 inside : {Vec2{-1.5f, 0}, Vec2{-1.5f, 1.7f}, Vec2{-2.7f, 0}, Vec2{2, 0}, Vec2{1.3f, 0.7f}}) {
        EXPECT_TRUE(Near(PixelAt(screen, inside), green)) << inside.x << ", " << inside.y;
    }
    // (3.3, 0) is past the square's edge, which ends at x = 3.1, and (0, -3) is above the open
    // line's band, which ends at y = -3.4.
    for (Vec2 outside :
         {Vec2{-3.2f, 0}, Vec2{-1.5f, 2.2f}, Vec2{-0.2f, 1.2f}, Vec2{0.5f, 0}, Vec2{3.3f, 0}, Vec2{0, -3}}) {
        EXPECT_TRUE(Near(PixelAt(screen, outside), background)) << outside.x << ", " << outside.y;
    }
    // (1.05, 1.05) tests the corner: it is just beyond the outline at y = 1 but within the 0.1
    // that the edge reaches outwards.
    for (Vec2 edge : {Vec2{2, 1}, Vec2{3, 0}, Vec2{1, -0.5f}, Vec2{1.05f, 1.05f}, Vec2{0, -3.5f}}) {
        EXPECT_TRUE(Near(PixelAt(screen, edge), brown)) << edge.x << ", " << edge.y;
    }
}

TEST_F(SplineShapeTest, TexturedFillIsLaidInWorldSpaceSoNeighboursLineUp) {
    // A fill picture one unit wide, red on its left half and blue on its right.
    WriteFile("art/stripes.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">)"
                                 R"(<rect width="50" height="100" fill="#EF5B5B"/>)"
                                 R"(<rect x="50" width="50" height="100" fill="#4FB3E8"/></svg>)");
    // The loader has to be registered before Load<Sprite> below can turn the file into a sprite.
    RegisterSpriteLoader(*content, *display);
    auto profile = Flat(Color{});
    profile->fillSprite = content->Load<Sprite>("art/stripes");
    MakeCamera(Hex("#000000").ToColor(), 8);
    // Two pieces side by side, the right one moved and turned: the stripes run on across both.
    AddShape({{-3, -2}, {0, -2}, {0, 2}, {-3, 2}}, profile);
    // Centred at x = 1.5 and 3 wide, it covers x from 0 to 3 and meets the first piece at x = 0.
    auto right = AddShape({{-1.5f, -2}, {1.5f, -2}, {1.5f, 2}, {-1.5f, 2}}, profile, {1.5f, 0});
    right->GetTransform().SetLocalRotation(180);
    Frame();
    Image screen = graphics->ReadScreen();
    Color32 red = Hex("#EF5B5B");
    Color32 blue = Hex("#4FB3E8");
    // Each x is a quarter into a unit and so on red, and x + 0.5 is three quarters in, on blue.
    // The first two lie on the left piece, the last two on the turned one.
    for (float x : {-2.75f, -0.75f, 0.25f, 2.25f}) {
        EXPECT_TRUE(Near(PixelAt(screen, {x, 0.3f}), red, 12)) << x;
        EXPECT_TRUE(Near(PixelAt(screen, {x + 0.5f, -1.3f}), blue, 12)) << x;
    }
}

// Feeds in random points with mixed tangent modes and looks at the vertices themselves, not at
// pixels.
TEST_F(SplineShapeTest, DrawsAnyScribbleWithFiniteTriangles) {
    MakeCamera(Hex("#000000").ToColor());
    auto shape = AddShape({}, Flat(Hex("#6CC24A").ToColor(), Hex("#4A3228").ToColor(), 0.15f));
    Random random(3);
    Vec2 at{};
    for (int i = 0; i < 300; ++i) {
        at += Vec2{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)};
        // A step may land too close to a neighbour, and then the insert throws. SetTangentMode is
        // skipped with it, so it can't change the previous point, and the walk goes on from the
        // refused place.
        try {
            shape->InsertPointAt(shape->PointCount(), at);
            shape->SetTangentMode(shape->PointCount() - 1, i % 3 == 0 ? TangentMode::Linear : TangentMode::Continuous);
        } catch (const SplinePointError&) {
        }
    }
    DrawList captured;
    // A failed ASSERT returns from the lambda before the copy, so captured stays empty and the
    // index count below fails as well.
    auto source = graphics->AddWorldSource([&](RenderContext& context) {
        shape->Render(context);
        for (const Vertex& vertex : context.list.Vertices()) {
            ASSERT_TRUE(vertex.position.IsFinite());
        }
        // Copied out so that the count can be read after the frame; over 300 indices means more
        // than 100 triangles.
        captured = context.list;
    });
    Frame();
    EXPECT_GT(captured.IndexCount(), 300u);
    EXPECT_EQ(engine->ErrorCount(), 0);
}

// Adds the physics module to the shape fixture, with falling balls as probes for where a baked
// surface lies.
class BakedColliderTest : public SplineShapeTest {
protected:
    void SetUp() override {
        SplineShapeTest::SetUp();
        physics = &engine->AddModule<Physics>();
        Frame();
    }
    // The radius of 0.2 is what the tests add to a surface's height to get the resting height of
    // the ball's centre.
    std::shared_ptr<GameObject> DropBall(Vec2 at) {
        auto ball = Make("Ball", at);
        ball->AddComponent<Rigidbody>();
        ball->AddComponent<CircleCollider>()->SetRadius(0.2f);
        return ball;
    }
    // Counts 60 frames to a second, so Run(2) is 120 frames; a fraction of a frame is cut off.
    void Run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frame();
        }
    }
    Physics* physics = nullptr;
};

TEST_F(BakedColliderTest, ClosedAndOpenShapesStopAFallingBallAndFollowTheirPoints) {
    // A closed block with a polygon collider, and an open valley with an edge collider.
    auto mound = AddShape({{-4, -2}, {-4, 0}, {0, 0}, {0, -2}}, Flat(Hex("#6CC24A").ToColor()));
    // The collider goes on first: BakeCollider writes the outline into the one on the shape's own
    // object.
    mound->Object().AddComponent<PolygonCollider>();
    mound->BakeCollider();
    auto valley = AddShape({{1, 0}, {2.5f, -1}, {4, 0}}, Flat(Color{}, Hex("#4A3228").ToColor(), 0.1f), {}, true);
    valley->SetTangentMode(1, TangentMode::Continuous);
    valley->Object().AddComponent<EdgeCollider>();
    valley->BakeCollider();
    auto onMound = DropBall({-2, 3});
    auto inValley = DropBall({2.5f, 3});
    Run(2);
    EXPECT_NEAR(onMound->GetTransform().Position().y, 0.2f, 0.05f);
    EXPECT_NEAR(inValley->GetTransform().Position().y, -1 + 0.2f, 0.05f);  // the curve's bottom, with its radius

    // Points that change bake again: the block's top drops and the ball falls on.
    mound->SetPosition(1, {-4, -1.5f});
    // Both top corners move before the next frame, so physics doesn't step with a slanted top. The
    // new rest height is -1.5 + 0.2 = -1.3.
    mound->SetPosition(2, {0, -1.5f});
    Run(1);
    EXPECT_NEAR(onMound->GetTransform().Position().y, -1.3f, 0.05f);
    // Still a single path: baking again replaces the old outline and doesn't add to it.
    EXPECT_EQ(mound->GetComponent<PolygonCollider>()->Paths().size(), 1u);

    // Without automatic updates the collider keeps the old outline until baked.
    valley->SetAutoUpdateCollider(false);
    valley->SetPosition(1, {2.5f, -3});
    auto points = valley->GetComponent<EdgeCollider>()->Points();
    // The collider's lowest point is still that of the old valley, at about -1, though the shape's
    // point is already at -3.
    EXPECT_GT(std::min_element(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; })->y, -1.01f);
    valley->BakeCollider();
    points = valley->GetComponent<EdgeCollider>()->Points();
    EXPECT_LT(std::min_element(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.y < b.y; })->y, -1.5f);
}

// The line lies at y = 0 with an edge 0.4 wide, so the band's top is at 0.2 and the ball's centre
// rests 0.2 above that.
TEST_F(BakedColliderTest, AnOpenShapeGivesAPolygonColliderABandAsWideAsItsEdge) {
    auto ledge = AddShape({{-3, 0}, {3, 0}}, Flat(Color{}, Hex("#4A3228").ToColor(), 0.4f), {}, true);
    ledge->Object().AddComponent<PolygonCollider>();
    ledge->BakeCollider();
    auto ball = DropBall({0, 2});
    Run(2);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.2f + 0.2f, 0.05f);
}

}  // namespace
}  // namespace eng::testing

/*
 * Checks how a list of points becomes a physical line: which points simplifying keeps, where the
 * object is placed, and what the collider and the event receive. The first test calls Simplify
 * directly; the others use an object in the drawing fixture's scene. The last one joins a real
 * capture to the line through the bridge, so a pointer stroke travels from the drawing to the
 * collider when it is released.
 */
#include "drawing/physical_line.h"

#include "drawing_fixture.h"
#include "engine/render/line_renderer.h"

namespace lv {
namespace {

using eng::Vec2;

TEST(PhysicalLineSimplifyTest, KeepsOnlyPointsThatDeviateMoreThanTheLimit) {
    struct Case {
        std::vector<Vec2> in;
        std::vector<Vec2> out;
    };
    const Case cases[] = {
        {{{0, 0}, {1, 0.01f}, {2, 0}, {3, 0.02f}, {4, 0}}, {{0, 0}, {4, 0}}},  // straight: two ends
        {{{0, 0}, {1, 0.31f}, {2, 0}}, {{0, 0}, {1, 0.31f}, {2, 0}}},          // the middle deviates
        {{{0, 0}, {1, 0.29f}, {2, 0}}, {{0, 0}, {2, 0}}},                      // it does not
        {{{0, 0}, {1, 0}, {1, 1}, {1, 2}}, {{0, 0}, {1, 0}, {1, 2}}},          // a sharp bend keeps Q[0] once
    };
    // The limit is tried from both sides: measured from the chord between (0, 0) and (2, 0), a
    // middle point 0.31 away stays and one 0.29 away goes. In the bend, (1, 1) lies on the segment
    // from (1, 0) to (1, 2) and is dropped.
    for (auto& c : cases) {
        EXPECT_EQ(PhysicalLine::Simplify(c.in, 0.3f), c.out);
    }
}

class PhysicalLineTest : public testing::DrawingTest {
protected:
    eng::Ref<PhysicalLine> line;
    eng::Ref<eng::EdgeCollider> collider;
    eng::Ref<eng::LineRenderer> renderer;

    void SetUp() override {
        DrawingTest::SetUp();
        auto object = Make("Line");
        object->AddComponent<eng::Rigidbody>()->SetBodyType(eng::BodyType::Kinematic);
        collider = object->AddComponent<eng::EdgeCollider>();
        line = object->AddComponent<PhysicalLine>();
        renderer = object->AddComponent<eng::LineRenderer>();
        Frame();
    }
};

TEST_F(PhysicalLineTest, MovesToTheCentroidAndStoresLocalPointsThenClearKeepsThePlace) {
    std::vector<Vec2> seen;
    auto token = line->OnPointsSet.Add([&](const std::vector<Vec2>& points) { seen = points; });
    // The centre is the mean of the four given points, x = (1 + 2 + 3 + 6) / 4 = 3, not of the two
    // that survive, which would give 3.5. The kept ends 1 and 6 are then stored relative to it as
    // -2 and 3.
    line->SetPointsOptimized({{1, 1}, {2, 1}, {3, 1}, {6, 1}}, true);
    Vec2 position = line->GetTransform().Position();
    EXPECT_NEAR(position.x, 3, 1e-5);
    EXPECT_NEAR(position.y, 1, 1e-5);
    ASSERT_EQ(collider->Points().size(), 2u);
    EXPECT_NEAR(collider->Points()[0].x, -2, 1e-5);
    EXPECT_NEAR(collider->Points()[1].x, 3, 1e-5);
    EXPECT_EQ(seen, collider->Points());
    // Clearing also raises the event, with an empty list, and that is what empties seen.
    line->Clear();
    EXPECT_TRUE(collider->Points().empty());
    EXPECT_TRUE(seen.empty());
    EXPECT_NEAR(line->GetTransform().Position().x, 3, 1e-5);
    // The handler writes to a vector local to this test, while the line lives on until TearDown,
    // so it is removed before the vector goes.
    line->OnPointsSet.Remove(token);
}

TEST_F(PhysicalLineTest, TheBridgeHandsOverStrokesOfMoreThanThreePointsWithoutTheTail) {
    auto bridgeObject = Make("Bridge2");
    auto bridge = bridgeObject->AddComponent<MouseDrawingToPhysicalLine>();
    // The bridge's fields are authored in scenes; here they are set through a tiny scene-like setup.
    struct Setter : eng::Fields {
        eng::Ref<MouseDrawing> drawing;
        eng::Ref<PhysicalLine> line;
        void Value(std::string_view, bool&) override {}
        void Value(std::string_view, int&) override {}
        void Value(std::string_view, float&) override {}
        void Value(std::string_view, std::string&) override {}
        void Value(std::string_view, Vec2&) override {}
        void Value(std::string_view, eng::Vec3&) override {}
        void Value(std::string_view, eng::Color&) override {}
        void Value(std::string_view, eng::Rect&) override {}
        void Enum(std::string_view, int&, const std::vector<std::pair<int, std::string_view>>&) override {}
        // Answers the bridge's Describe: the field called mouseDrawing is bound to the capture's
        // object and any other reference to the line's object.
        void Reference(std::string_view name, eng::RefSlot slot) override {
            slot.bind(name == "mouseDrawing" ? drawing->Object() : line->Object());
        }
        void Asset(std::string_view, eng::AssetSlot) override {}
        void ContentKey(std::string_view, std::string&) override {}
        bool BeginRecord(std::string_view) override { return false; }
        void EndRecord() override {}
        size_t BeginList(std::string_view) override { return static_cast<size_t>(-1); }
        void BeginElement(size_t) override {}
        void EndElement() override {}
        void EndList() override {}
    } setter;
    // Both must be set before Describe, because Reference dereferences them. Describe in turn
    // comes before the first frame that the bridge lives through.
    setter.drawing = drawing;
    setter.line = line;
    bridge->Describe(setter);
    Frame();
    drawing->Activate();

    Press({0, 0});
    MoveTo({0.15f, 0});
    MoveTo({0.3f, 0});
    // A copy and not a reference, so it still shows the old points if the release changes the
    // collider.
    auto untouched = collider->Points();
    Release({0.3f, 0});  // three points: ignored
    EXPECT_EQ(collider->Points(), untouched);

    Press({0, 0});
    MoveTo({0.15f, 0});
    // The stroke has four points, of which the first three are handed over. (0.15, 0) lies 0.12
    // from the straight line between (0, 0) and (0.3, 0.4) and must survive, which gives the
    // collider three points.
    MoveTo({0.3f, 0.4f});
    MoveTo({0.45f, 0});
    ASSERT_EQ(drawing->Points().size(), 4u);
    Release({0.45f, 0});
    EXPECT_EQ(collider->Points().size(), 3u);  // from the first three, the bend kept; the tail is dropped
}

}  // namespace
}  // namespace lv

/*
 * Pins down the layout arithmetic of anchored elements and of the vertical, horizontal and grid
 * groups. Each test builds a tree, runs ForceLayout and compares rectangles; nothing is drawn. A
 * change to a size, an anchor or the window shows in the rectangles only after another
 * ForceLayout, so the tests repeat that call. CanvasRect has its origin at the canvas centre with
 * y up and gives the lower left corner, while ScreenRect is in pixels from the top left with y
 * down. In calls that take an axis, 0 is horizontal and 1 is vertical.
 */
#include <gtest/gtest.h>

#include "engine/widgets/layout.h"
#include "widgets_fixture.h"

namespace eng::testing {
namespace {

class LayoutTest : public WidgetsFixture {};

TEST_F(LayoutTest, AnchorsPlaceElementsAlikeAtEveryWindowSize) {
    auto canvas = MakeCanvas();
    auto centred = Box("Centred", *canvas, {200, 80}, {0, 100});
    auto inset = Element("Inset", *canvas, {0, 0}, {1, 1}, {-20, -20});
    auto corner = Element("Corner", *canvas, {0, 1}, {0, 1}, {100, 50}, {20, -30});
    // With the pivot at the top left, the offset (20, -30) places that corner of the box 20 right
    // of and 30 below the canvas corner. The default pivot would place the box's centre there.
    RectOf(*corner).SetPivot({0, 1});
    auto strip = Element("Strip", *corner, {0, 0}, {1, 0}, {0, 10});
    // A pivot on the bottom edge makes the strip grow upwards from the bottom of Corner, from y
    // 400 to 410.
    RectOf(*strip).SetPivot({0.5f, 0});

    struct Case {
        int width;
        int height;
        float scale;  // pixels per canvas unit
    };
    // Portrait at the reference size, twice as dense, and a wide window that shows the game area centred.
    for (Case c : {Case{540, 960, 1}, Case{1080, 1920, 2}, Case{1200, 960, 1}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        display->SetSize(c.width, c.height);
        ui->ForceLayout();
        float s = c.scale;
        EXPECT_EQ(canvas->GetComponent<Canvas>()->Size(), (Vec2{540, 960}));
        ExpectRect(RectOf(*centred).CanvasRect(), {-100, 60, 200, 80});
        // The canvas top is at 480 and the box's top at 140, so it starts 480 - 140 = 340 units
        // down the screen.
        ExpectRect(RectOf(*centred).ScreenRect(), {170 * s, 340 * s, 200 * s, 80 * s});
        ExpectRect(RectOf(*inset).CanvasRect(), {-260, -470, 520, 940});
        ExpectRect(RectOf(*corner).ScreenRect(), {20 * s, 30 * s, 100 * s, 50 * s});
        ExpectRect(RectOf(*strip).CanvasRect(), {-250, 400, 100, 10});
    }
    auto anchors = canvas->GetComponent<Canvas>()->SafeAreaAnchors();
    EXPECT_EQ(anchors.min, (Vec2{0, 0}));
    EXPECT_EQ(anchors.max, (Vec2{1, 1}));
}

TEST_F(LayoutTest, TransformMovesBecomeTheAnchoredPosition) {
    auto canvas = MakeCanvas();
    // Anchored to a single point, the canvas's top right, so the box keeps its size and its
    // distance from that corner.
    auto corner = Element("Corner", *canvas, {1, 1}, {1, 1}, {50, 50}, {-40, -40});
    ui->ForceLayout();
    // A layout has already run, so LocalPosition holds the place the anchors gave; the move is
    // added to that rather than replacing it.
    Transform& transform = corner->GetTransform();
    // As a tween moves it: the move stays, measured from the anchor, also after the window changes.
    transform.SetLocalPosition(transform.LocalPosition() + Vec2{-10, 0});
    ui->ForceLayout();
    EXPECT_EQ(RectOf(*corner).AnchoredPosition(), (Vec2{-50, -40}));
    display->SetSize(1080, 1920);
    ui->ForceLayout();
    // The centre is 50 left of and 40 below the corner and the box reaches 25 further, which gives
    // 75 and 65.
    ExpectRect(RectOf(*corner).CanvasRect(), {270 - 75, 480 - 65, 50, 50});
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenAndFitsItsHeight) {
    auto canvas = MakeCanvas();
    auto column = Box("Column", *canvas, {300, 0});
    auto group = column->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 10, 20, 20});
    group->SetSpacing(5);
    group->SetChildAlignment(Alignment::UpperCenter);
    // The column starts with no height; the fitter gives it the height its group asks for.
    column->AddComponent<ContentSizeFitter>()->SetFit(1, FitMode::PreferredSize);
    auto first = Box("First", *column, {10, 10});
    first->AddComponent<LayoutElement>()->SetPreferred(1, 40);
    auto second = Box("Second", *column, {10, 10});
    second->AddComponent<LayoutElement>()->SetPreferred(1, 60);
    // Left out of the stack, it keeps its own size and anchored position, and adds nothing to the
    // column's height.
    auto ignored = Box("Ignored", *column, {30, 30}, {500, 0});
    ignored->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    // An inactive child takes up neither its 100 units nor a spacing gap.
    auto hidden = Box("Hidden", *column, {10, 100});
    hidden->SetActive(false);

    for (int width : {540, 1080}) {
        // Multiplying before dividing keeps the integer result exact: 540 gives 960 and 1080 gives
        // 1920.
        display->SetSize(width, width * 16 / 9);
        ui->ForceLayout();
        // 20 + 40 + 5 + 60 + 20 = 145, centred on the canvas, so the top is at 72.5. First starts
        // 20 lower and ends at 12.5; Second follows after a gap of 5 and ends at -52.5. Their
        // width is 300 less 10 on each side.
        ExpectRect(RectOf(*column).CanvasRect(), {-150, -72.5f, 300, 145});
        ExpectRect(RectOf(*first).CanvasRect(), {-140, 12.5f, 280, 40});
        ExpectRect(RectOf(*second).CanvasRect(), {-140, -52.5f, 280, 60});
        ExpectRect(RectOf(*ignored).CanvasRect(), {485, -15, 30, 30});
    }
}

TEST_F(LayoutTest, HorizontalGroupSharesFreeSpaceByFlexibility) {
    auto canvas = MakeCanvas();
    auto row = Box("Row", *canvas, {400, 50});
    auto group = row->AddComponent<HorizontalLayoutGroup>();
    // Heights are left to the children, so both stay 20 tall in a row of 50.
    group->SetControlChildSize(1, false);
    // With expansion off along the row, Fixed gets no share of the free space and stays at 100.
    group->SetExpandChildSize(0, false);
    auto fixed = Box("Fixed", *row, {0, 20});
    fixed->AddComponent<LayoutElement>()->SetPreferred(0, 100);
    auto wide = Box("Wide", *row, {0, 20});
    auto wideElement = wide->AddComponent<LayoutElement>();
    wideElement->SetPreferred(0, 50);
    wideElement->SetFlexible(0, 1);
    ui->ForceLayout();
    // 250 left over goes to the only flexible child; children keep their own height, at the top.
    ExpectRect(RectOf(*fixed).CanvasRect(), {-200, 5, 100, 20});
    ExpectRect(RectOf(*wide).CanvasRect(), {-100, 5, 300, 20});

    // Less room than preferred: each child shrinks towards its minimum in proportion.
    RectOf(*row).SetSizeDelta({75, 50});
    ui->ForceLayout();
    // The preferred widths 100 and 50 sum to 150 but 75 is available, so with minimums of zero
    // each child gets half.
    EXPECT_NEAR(RectOf(*fixed).Size().x, 50, 0.01f);
    EXPECT_NEAR(RectOf(*wide).Size().x, 25, 0.01f);
}

TEST_F(LayoutTest, GridFillsRowsOfCells) {
    auto canvas = MakeCanvas();
    auto panel = Box("Panel", *canvas, {0, 0});
    auto grid = panel->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 50});
    grid->SetSpacing({10, 10});
    grid->SetConstraint(GridConstraint::FixedColumnCount, 3);
    grid->SetPadding({5, 5, 5, 5});
    auto fitter = panel->AddComponent<ContentSizeFitter>();
    fitter->SetFit(0, FitMode::PreferredSize);
    fitter->SetFit(1, FitMode::PreferredSize);
    std::vector<std::shared_ptr<GameObject>> cells;
    for (int i = 0; i < 7; ++i) {
        cells.push_back(Box("Cell" + std::to_string(i), *panel, {1, 1}));
    }
    ui->ForceLayout();
    // Three columns need 3 * 100 + 2 * 10 + 10 = 330. Seven cells make three rows, so the height
    // is 3 * 50 + 2 * 10 + 10 = 180.
    EXPECT_EQ(RectOf(*panel).Size(), (Vec2{330, 180}));
    ExpectRect(RectOf(*cells[0]).CanvasRect(), {-160, 35, 100, 50});
    // Cell 4 sits in the second row and column, one step of 110 right and 60 down from cell 0.
    // Cell 6 starts the third row. The 1 x 1 size each was made with is replaced by the cell size.
    ExpectRect(RectOf(*cells[4]).CanvasRect(), {-50, -25, 100, 50});
    ExpectRect(RectOf(*cells[6]).CanvasRect(), {-160, -85, 100, 50});
}

}  // namespace
}  // namespace eng::testing

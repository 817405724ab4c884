/*
 * Drives the pointer through injected input and checks which widget reacts. The tests press,
 * release or tap at screen points and then read click counters, pressed states or a list of
 * recorded events. The result depends on what the raycast meets first at that point, so sibling
 * order, canvas sorting order and canvas groups all decide who gets the press. Unless given an
 * offset, boxes sit at the canvas centre, which is how tests make buttons overlap.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/widgets/pointer_events.h"
#include "engine/widgets/selectable.h"
#include "widgets_fixture.h"

namespace eng::testing {
namespace {

class PointerTest : public WidgetsFixture {
protected:
    struct Made {
        std::shared_ptr<GameObject> object;
        Ref<Button> button;
        // Shared so that the click handler and every copy of Made count in the same integer; the
        // handler stays valid after MakeButton has returned its local.
        std::shared_ptr<int> clicks = std::make_shared<int>(0);
    };
    Made MakeButton(GameObject& parent, const std::string& name, Vec2 position = {}) {
        Made made;
        made.object = Box(name, parent, {200, 80}, position);
        // The filled graphic is what pointer hits land on; Button by itself draws nothing here.
        Fill(*made.object, {0.4f, 0.7f, 0.3f, 1});
        made.button = made.object->AddComponent<Button>();
        // AddTo ties the subscription to the button, so it needs no separate handle kept by the
        // test.
        made.button->OnClick().Subscribe([clicks = made.clicks] { ++*clicks; }).AddTo(*made.button);
        return made;
    }
};

TEST_F(PointerTest, AClickRaisesOnClickOnceAndOnlyForAPressAndReleaseOnTheButton) {
    auto canvas = MakeCanvas();
    auto made = MakeButton(*canvas, "Play");
    Vec2 centre = CentreOf(*made.object);
    Tap(centre);
    EXPECT_EQ(*made.clicks, 1);
    // Further frames with no new input must not raise the click again.
    Frames(3);
    EXPECT_EQ(*made.clicks, 1);

    // Pressed here, released elsewhere, and the reverse: no click.
    Press(centre);
    Release({20, 20});
    Press({20, 20});
    Release(centre);
    EXPECT_EQ(*made.clicks, 1);

    made.button->SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(*made.clicks, 1);
}

TEST_F(PointerTest, CoveredButtonsAndButtonsUnderGroupsThatLetHitsThroughAreNotPressed) {
    auto canvas = MakeCanvas();
    // All three are centred siblings, so the later one lies on top: Cover over Front over Behind.
    auto behind = MakeButton(*canvas, "Behind");
    auto front = MakeButton(*canvas, "Front");
    auto cover = Box("Cover", *canvas, {400, 400});
    Fill(*cover, {0, 0, 0, 0});  // invisible, and still in the way
    Vec2 centre = CentreOf(*front.object);
    Tap(centre);
    EXPECT_EQ(*front.clicks, 0);
    EXPECT_EQ(*behind.clicks, 0);
    // The cover swallows the tap, so no button reacts, yet the pointer still counts as being over
    // the UI.
    EXPECT_TRUE(ui->IsPointerOverUi());

    // A group that lets hits through takes the cover and the front button out: the one behind gets it.
    cover->SetActive(false);
    front.object->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    Tap(centre);
    EXPECT_EQ(*front.clicks, 0);
    EXPECT_EQ(*behind.clicks, 1);

    // A group that is not interactable still catches the press, but its buttons do not react.
    auto group = behind.object->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    Tap(centre);
    EXPECT_EQ(*behind.clicks, 1);
    EXPECT_FALSE(behind.button->IsInteractable());
}

TEST_F(PointerTest, TheCanvasOfTheHigherSortingOrderTakesThePress) {
    auto top = MakeCanvas("Top", 10);
    auto bottom = MakeCanvas("Bottom", 0);
    auto upper = MakeButton(*top, "Upper");
    auto lower = MakeButton(*bottom, "Lower");
    Tap(CentreOf(*upper.object));
    EXPECT_EQ(*upper.clicks, 1);
    EXPECT_EQ(*lower.clicks, 0);
    // Falling from 10 to -1 puts Top below Bottom's 0, so the same point now reaches Lower,
    // although the hierarchy has not changed.
    top->GetComponent<Canvas>()->SetSortingOrder(-1);
    Tap(CentreOf(*upper.object));
    EXPECT_EQ(*lower.clicks, 1);
}

TEST_F(PointerTest, PointerEventsStreamDownUpClickEnterAndExitFromChildHits) {
    auto canvas = MakeCanvas();
    auto panel = Box("Panel", *canvas, {300, 300});
    // The panel has no graphic of its own, so it receives events only through hits on objects
    // below it.
    auto events = panel->AddComponent<PointerEvents>();
    auto child = Box("Child", *panel, {100, 100});
    Fill(*child, {1, 1, 1, 1});  // the only raycast target: hits on it reach the panel
    std::vector<std::string> seen;
    events->PointerDowns().Subscribe([&](const PointerEventData&) { seen.push_back("down"); }).AddTo(*events);
    events->PointerUps().Subscribe([&](const PointerEventData&) { seen.push_back("up"); }).AddTo(*events);
    events->PointerClicks()
        .Subscribe([&](const PointerEventData& e) {
            seen.push_back("click");
            // The event arrives at the panel, but its hit still names the child that was struck.
            EXPECT_EQ(e.hit.Raw(), child.get());
        })
        .AddTo(*events);
    events->PointerEnters().Subscribe([&](const PointerEventData&) { seen.push_back("enter"); }).AddTo(*events);
    events->PointerExits().Subscribe([&](const PointerEventData&) { seen.push_back("exit"); }).AddTo(*events);

    Vec2 centre = CentreOf(*child);
    // The panel reaches 150 from its centre and the child only 50, so an offset of 120 falls
    // between the two.
    input->InjectPointerMove(centre + Vec2{120, 0});  // inside the panel but over no target
    Frame();
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(ui->IsPointerOverUi());
    input->InjectPointerMove(centre);
    Frame();
    EXPECT_TRUE(events->IsPointerOver());
    Tap(centre);
    input->InjectPointerMove({10, 10});
    Frame();
    // Up comes before click, and the tap at a point already hovered adds no second enter. Moving
    // to (10, 10) leaves the child and so yields the exit.
    EXPECT_EQ(seen, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
}

TEST_F(PointerTest, APressedButtonSinksItsContentWhileHeld) {
    auto canvas = MakeCanvas();
    auto made = MakeButton(*canvas, "Play");
    auto face = Element("Face", *made.object, {0, 0}, {1, 1}, {0, 0});
    // Only the face is moved by 6 units; the button's own rectangle, which takes the hits, stays
    // where it is.
    made.button->SetContent(face->GetComponent<RectTransform>(), 6);
    Vec2 centre = CentreOf(*made.object);
    // Measured before the press as the reference for the sunk and the restored position.
    float rest = RectOf(*face).CanvasRect().y;
    Press(centre);
    EXPECT_TRUE(made.button->IsPressed());
    EXPECT_NEAR(RectOf(*face).CanvasRect().y, rest - 6, 0.01f);
    input->InjectPointerMove(centre + Vec2{5, 0});
    Frame();
    // Still 6 and not 12: the offset is applied once per press and does not build up over frames.
    EXPECT_NEAR(RectOf(*face).CanvasRect().y, rest - 6, 0.01f);
    Release(centre);
    EXPECT_FALSE(made.button->IsPressed());
    EXPECT_NEAR(RectOf(*face).CanvasRect().y, rest, 0.01f);
    // A move of 5 while held stays inside the button, so the release still counts as a click.
    EXPECT_EQ(*made.clicks, 1);
}

}  // namespace
}  // namespace eng::testing

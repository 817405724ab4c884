/*
 * Works the slider, toggle, scroll area, text field and clipboard as a user would: pointer, wheel,
 * key and text events are injected, frames are run, and values, layout and now and then screen
 * pixels are read back. Each fixture builds a small canvas by hand. Positions for input come from
 * the laid-out rectangles, so layout has to be current before a press is aimed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/widgets/clipboard.h"
#include "engine/widgets/scroll_area.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/slider.h"
#include "engine/widgets/text.h"
#include "engine/widgets/text_field.h"
#include "engine/widgets/toggle.h"
#include "widgets_fixture.h"

namespace eng::testing {
namespace {

class ControlsTest : public WidgetsFixture {};

TEST_F(ControlsTest, SliderFollowsPressesAndDragsAndShowsItsValue) {
    auto canvas = MakeCanvas();
    auto object = Box("Slider", *canvas, {400, 40});
    Fill(*object, {1, 1, 1, 1});
    auto area = Element("FillArea", *object, {0, 0}, {1, 1}, {0, 0});
    auto fill = Element("Fill", *area, {0, 0}, {1, 1}, {0, 0});
    auto handleArea = Element("HandleArea", *object, {0, 0}, {1, 1}, {0, 0});
    auto handle = Element("Handle", *handleArea, {0, 0}, {0, 1}, {20, 0});
    auto slider = object->AddComponent<Slider>();
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    slider->SetHandleRect(handle->GetComponent<RectTransform>());
    std::vector<float> heard;
    slider->OnValueChanged().Subscribe([&](const float& value) { heard.push_back(value); }).AddTo(*slider);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    Rect rect = RectOf(*object).ScreenRect();
    // Holds rect by reference, so the refresh after the forced layout below also moves the points
    // it returns. Fractions above 1 lie past the right end.
    auto at = [&](float fraction) { return Vec2{rect.x + rect.width * fraction, rect.Center().y}; };
    ui->ForceLayout();
    rect = RectOf(*object).ScreenRect();

    Press(at(0.32f));
    EXPECT_EQ(slider->Value(), 3);
    // On a scale of 0 to 10, the press at 0.32 gave 3.2 and so 3. These moves give 5, then 7.8
    // rounded to 8, then 14 held to 10.
    for (float f : {0.5f, 0.78f, 1.4f}) {
        input->InjectPointerMove(at(f));
        Frame();
    }
    Release(at(1.4f));
    EXPECT_EQ(slider->Value(), 10);  // past the end: the maximum
    // One event for each change of value. Releasing at the place of the last move changes nothing
    // and adds none.
    EXPECT_EQ(heard, (std::vector<float>{3, 5, 8, 10}));
    EXPECT_NEAR(RectOf(*fill).CanvasRect().width, 400, 0.01f);
    // Canvas positions are measured from the centre, so the right end of the 400 wide slider is at
    // 200.
    EXPECT_NEAR(RectOf(*handle).CanvasRect().Center().x, 200, 0.01f);

    slider->SetValue(2.4f);  // whole numbers: 2
    ui->ForceLayout();
    // 2 of 10 is a fifth of 400, which is 80. The handle sits that far from the left end: -200 +
    // 80 = -120.
    EXPECT_NEAR(RectOf(*fill).CanvasRect().width, 80, 0.01f);
    EXPECT_NEAR(RectOf(*handle).CanvasRect().Center().x, -120, 0.01f);

    slider->SetMinValue(7);  // the value moves into the new range
    EXPECT_EQ(slider->Value(), 7);
    EXPECT_EQ(heard.back(), 7);
    slider->SetInteractable(false);
    // On the new range from 7 to 10 this point would mean 9.7, rounded to 10, so an unchanged 7
    // shows the tap was ignored.
    Tap(at(0.9f));
    EXPECT_EQ(slider->Value(), 7);
}

TEST_F(ControlsTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    auto canvas = MakeCanvas();
    auto groupObject = Box("Group", *canvas, {540, 100});
    auto group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Ref<Toggle>> toggles;
    std::vector<std::shared_ptr<GameObject>> objects;
    for (int i = 0; i < 3; ++i) {
        auto object = Box("Toggle" + std::to_string(i), *groupObject, {100, 100}, {-150.f + 150.f * i, 0});
        Fill(*object, {1, 1, 1, 1});
        auto toggle = object->AddComponent<Toggle>();
        // A new toggle is on, as the lone one further down shows, so its state is set before it
        // joins the group. That way the group never holds two that are on.
        toggle->SetIsOn(i == 0);
        toggle->SetGroup(group);
        toggles.push_back(toggle);
        objects.push_back(object);
    }
    std::vector<bool> firstHeard;
    toggles[0]->OnValueChanged().Subscribe([&](const bool& on) { firstHeard.push_back(on); }).AddTo(*toggles[0]);

    Tap(CentreOf(*objects[1]));
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(group->ActiveToggle().Raw(), toggles[1].Raw());
    Tap(CentreOf(*objects[1]));  // the only one on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_EQ(firstHeard, (std::vector<bool>{true, false}));
    group->SetAllowSwitchOff(true);
    // The same tap as before now turns the toggle off, because the group no longer insists on
    // having one on. Its active toggle is then empty.
    Tap(CentreOf(*objects[1]));
    EXPECT_FALSE(group->ActiveToggle());

    // Alone, a toggle flips and shows its check mark only while on.
    auto loneObject = Box("Lone", *canvas, {100, 100}, {0, 300});
    Fill(*loneObject, {1, 1, 1, 1});
    auto mark = Box("Mark", *loneObject, {50, 50});
    auto lone = loneObject->AddComponent<Toggle>();
    lone->SetGraphic(Fill(*mark, {0, 0, 0, 1}));
    Tap(CentreOf(*loneObject));
    EXPECT_FALSE(lone->IsOn());
    // With the mark hidden, the white box behind it shows at the same point.
    EXPECT_TRUE(Near(PixelAt(graphics->ReadScreen(), CentreOf(*mark)), {255, 255, 255, 255}));
    Tap(CentreOf(*loneObject));
    EXPECT_TRUE(lone->IsOn());
    EXPECT_TRUE(Near(PixelAt(graphics->ReadScreen(), CentreOf(*mark)), {0, 0, 0, 255}));
}

/// A 300 x 300 view over a column 1000 high, with a button near its top.
class ScrollTest : public WidgetsFixture {
protected:
    std::shared_ptr<GameObject> view;
    std::shared_ptr<GameObject> content;
    std::shared_ptr<GameObject> item;
    Ref<ScrollArea> scroll;
    // Shared with the button's handler, which keeps its own reference, so the counter outlives
    // whichever of the two goes first.
    std::shared_ptr<int> clicks = std::make_shared<int>(0);

    void SetUp() override {
        WidgetsFixture::SetUp();
        auto canvas = MakeCanvas();
        view = Box("View", *canvas, {300, 300});
        Fill(*view, {1, 1, 1, 1});
        content = Element("Content", *view, {0, 1}, {1, 1}, {0, 1000});
        // With the pivot on the top edge, where the content is also anchored, its vertical
        // position is the distance scrolled: 0 at the top and 1000 - 300 = 700 at the bottom.
        RectOf(*content).SetPivot({0.5f, 1});
        item = Element("Item", *content, {0.5f, 1}, {0.5f, 1}, {200, 80}, {0, -100});
        Fill(*item, {0.4f, 0.7f, 0.3f, 1});
        auto button = item->AddComponent<Button>();
        button->OnClick().Subscribe([c = clicks] { ++*c; }).AddTo(*button);
        scroll = view->AddComponent<ScrollArea>();
        scroll->SetContent(content->GetComponent<RectTransform>());
        // The tests aim their presses at laid-out rectangles, so these must be in place before the
        // first event.
        ui->ForceLayout();
    }
    float Offset() { return RectOf(*content).AnchoredPosition().y; }
};

TEST_F(ScrollTest, DraggingScrollsTakesThePressFromAButtonAndGlidesOn) {
    Vec2 centre = CentreOf(*view);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 1e-4f);
    // Pixels go down, canvas units up: dragging up by 200 pixels moves the content up by 200.
    Vec2 onButton = CentreOf(*item);
    Press(onButton);
    // Moves in steps of 20 pixels with a frame after each, so the scroll area sees a drag with a
    // speed, not a single jump.
    for (int i = 1; i <= 10; ++i) {
        input->InjectPointerMove(onButton - Vec2{0, 20.f * i});
        Frame();
    }
    // Read before the release, since gliding changes the offset from then on.
    float held = Offset();
    EXPECT_NEAR(held, 200, 0.5f);  // the content keeps to the finger
    Release(onButton - Vec2{0, 200});
    // The press began on the button but turned into a drag, so letting go must not count as a
    // click.
    EXPECT_EQ(*clicks, 0);
    Frames(5);
    EXPECT_GT(Offset(), held + 20);  // it glides on
    Frames(400);
    float rest = Offset();
    EXPECT_NEAR(scroll->Velocity().y, 0, 1e-3f);
    // Normalized positions run from 1 at the top to 0 at the bottom, so resting 70 units down
    // would read 1 - 70 / 700 = 0.9.
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1 - rest / 700, 1e-3f);

    // A tap on the button is still a click.
    scroll->SetVerticalNormalizedPosition(1);
    // Moves the button to its new place before the next line asks for its centre.
    ui->ForceLayout();
    Tap(CentreOf(*item));
    EXPECT_EQ(*clicks, 1);
    EXPECT_NEAR(centre.x, CentreOf(*item).x, 0.01f);
}

TEST_F(ScrollTest, PulledPastAnEdgeItStretchesLessAndSpringsBack) {
    // Without inertia there is no glide after the release, so the way back is the spring's work
    // alone.
    scroll->SetInertia(false);
    Vec2 centre = CentreOf(*view);
    Press(centre);
    for (int i = 1; i <= 10; ++i) {
        input->InjectPointerMove(centre + Vec2{0, 20.f * i});  // down by 200: past the top edge
        Frame();
    }
    float stretched = Offset();
    // Negative means pulled below the top edge. Following the finger fully would give -200, so a
    // value between the two shows the resistance.
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -200);
    Release(centre + Vec2{0, 200});
    Frames(60);
    EXPECT_NEAR(Offset(), 0, 0.5f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 1e-3f);
}

TEST_F(ScrollTest, TheWheelScrollsWithinTheEdges) {
    Vec2 centre = CentreOf(*view);
    input->InjectPointerMove(centre);
    input->InjectWheel({0, -2});  // towards the user: further down the list
    Frame();
    // Two notches moved 80 units, 40 for each.
    EXPECT_NEAR(Offset(), 80, 0.01f);
    input->InjectWheel({0, 10});
    Frame();
    // Ten notches back would be 400 units, far beyond the 80 scrolled, and the offset stops at the
    // edge without stretching past it.
    EXPECT_NEAR(Offset(), 0, 0.01f);
    std::vector<Vec2> heard;
    scroll->OnValueChanged().Subscribe([&](const Vec2& p) { heard.push_back(p); }).AddTo(*scroll);
    // Zero is the bottom of the list, an offset of 700. Setting the position from code is reported
    // as well, exactly once.
    scroll->SetVerticalNormalizedPosition(0);
    Frame();
    EXPECT_NEAR(Offset(), 700, 0.01f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].y, 0, 1e-4f);
}

TEST_F(ScrollTest, TheViewClipsItsContent) {
    Frame();
    EXPECT_TRUE(view->GetComponent<Mask>());
    // The view reaches 150 pixels below its centre, so this point lies 50 pixels outside it.
    Vec2 below = CentreOf(*view) + Vec2{0, 200};
    EXPECT_FALSE(ui->Raycast(below));
}

class TextFieldTest : public WidgetsFixture {
protected:
    std::shared_ptr<GameObject> object;
    Ref<TextField> field;
    Ref<Text> placeholder;
    // The whole text after each change, not just what was typed.
    std::vector<std::string> changes;
    std::vector<std::string> ends;

    void SetUp() override {
        WidgetsFixture::SetUp();
        auto canvas = MakeCanvas();
        object = Box("Field", *canvas, {300, 60});
        Fill(*object, {1, 1, 1, 1});
        auto label = Element("Text", *object, {0, 0}, {1, 1}, {-20, 0});
        auto text = label->AddComponent<Text>();
        // Neither the text nor the placeholder takes part in hit tests, so a tap on them reaches
        // the field.
        text->SetRaycastTarget(false);
        auto hint = Element("Placeholder", *object, {0, 0}, {1, 1}, {-20, 0});
        placeholder = hint->AddComponent<Text>();
        placeholder->SetText("Name");
        placeholder->SetRaycastTarget(false);
        field = object->AddComponent<TextField>();
        field->SetTextComponent(text);
        field->SetPlaceholder(placeholder);
        field->OnValueChanged().Subscribe([this](const std::string& t) { changes.push_back(t); }).AddTo(*field);
        field->OnEndEdit().Subscribe([this](const std::string& t) { ends.push_back(t); }).AddTo(*field);
        Frame();
    }
    void Type(const std::string& text) {
        input->InjectText(text);
        Frame();
    }
    // The parameter type is qualified because this method has the same name as the enum and hides
    // it within the class. Calls can still write Key::Home, since a name before :: is not looked
    // up as a function.
    void Key(eng::Key key) {
        input->InjectKey(key);
        Frame();
    }
};

TEST_F(TextFieldTest, ClickFocusesThenTypingEditsAtTheCaretUntilEnter) {
    Type("ignored");  // not focused yet
    EXPECT_EQ(field->GetText(), "");
    Tap(CentreOf(*object));
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(ui->Focused().Raw(), field.Raw());
    Type("Кот");
    Type("ik");
    EXPECT_EQ(field->GetText(), "Котik");
    EXPECT_FALSE(placeholder->IsEnabled());
    // From "Котik" Backspace leaves "Котi", and two steps left put the caret after "Ко". The mark
    // goes in there, Delete takes the "т" behind it, and End moves the caret back for the last
    // character. Cyrillic letters take two bytes each in UTF-8, so the caret has to move by whole
    // letters.
    Key(Key::Backspace);
    Key(Key::Left);
    Key(Key::Left);
    Type("!");
    Key(Key::Delete);
    Key(Key::End);
    Type("?");
    EXPECT_EQ(field->GetText(), "Ко!i?");
    // Text injected in one go makes one change, however many letters it has, and moving the caret
    // makes none.
    EXPECT_EQ(changes, (std::vector<std::string>{"Кот", "Котik", "Котi", "Ко!тi", "Ко!i", "Ко!i?"}));
    Key(Key::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(ui->Focused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Ко!i?"}));
}

TEST_F(TextFieldTest, LimitAndContentTypeFilterWhatIsTyped) {
    field->SetCharacterLimit(4);
    Tap(CentreOf(*object));
    Type("Мурзик");
    EXPECT_EQ(field->GetText(), "Мурз");  // four letters, not four bytes
    field->SetText("");
    EXPECT_TRUE(placeholder->IsEnabled());
    field->SetContentType(ContentType::IntegerNumber);
    // Zero lifts the limit. With the limit of 4 still set, the "7" typed at the end would be
    // refused for the length of "-512", not for its place before the sign.
    field->SetCharacterLimit(0);
    // Leaves "12": the letter is dropped, and so is a minus that is not at the start. Typed at the
    // start, "-x" then gives "-12", with the caret after the sign.
    Type("a1-2");
    Key(Key::Home);
    Type("-x");
    Type("5");  // after the sign
    EXPECT_EQ(field->GetText(), "-512");
    Key(Key::Home);
    Type("7");  // nothing before the sign
    EXPECT_EQ(field->GetText(), "-512");
}

TEST_F(TextFieldTest, APressElsewhereEndsTheEdit) {
    Tap(CentreOf(*object));
    Type("Luna");
    // A press on empty canvas takes the focus away and reports the end of the edit, as Enter does.
    // Text typed afterwards has nowhere to go.
    Tap({10, 10});
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Luna"}));
    Type("more");
    EXPECT_EQ(field->GetText(), "Luna");
}

TEST_F(ControlsTest, ClipboardKeepsText) {
    auto& clipboard = engine->AddModule<Clipboard>();
    // Cyrillic text has to come back byte for byte, so any change of encoding on the way in must
    // be undone on the way out.
    clipboard.SetText("Скопировано 42");
    EXPECT_EQ(clipboard.GetText(), "Скопировано 42");
}

}  // namespace
}  // namespace eng::testing

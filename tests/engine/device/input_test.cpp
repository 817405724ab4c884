/*
 * Feeds pointer, key, text and quit events into the input module of a headless engine and checks
 * what a game would read on each frame. Injected events wait until a frame starts, so a test
 * injects, calls Frame and then reads the state. The last tests resize the display to check how
 * window positions and sizes map to the letterboxed game area.
 */
#include <gtest/gtest.h>

#include "engine/device/display.h"
#include "engine/device/input.h"
#include "engine/runtime/engine.h"

namespace eng {
namespace {

class InputTest : public ::testing::Test {
protected:
    VirtualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    Display* display = nullptr;
    Input* input = nullptr;

    void SetUp() override {
        auto owned = std::make_unique<VirtualClock>();
        clock = owned.get();
        engine = std::make_unique<Engine>(std::move(owned));
        DisplayOptions options;
        options.headless = true;
        display = &engine->AddModule<Display>(options);
        // Input is built on the display, whose game area gives the normalized positions their
        // scale, so the display has to be added first.
        input = &engine->AddModule<Input>(*display);
    }
    void Frame() {
        clock->Advance(1.0 / 60);
        engine->RunFrame();
    }
    /// Pressed, held and released in this frame, as one string: "PH-", "-H-", "--R", "---".
    std::string State() const {
        return std::string(input->PointerPressed() ? "P" : "-") + (input->PointerHeld() ? "H" : "-") +
               (input->PointerReleased() ? "R" : "-");
    }
};

TEST_F(InputTest, PressHoldAndReleaseEachShowOnTheirOwnFrame) {
    Frame();
    EXPECT_EQ(State(), "---");
    input->InjectPointerDown({270, 480});
    EXPECT_EQ(State(), "---");  // nothing changes until the next frame starts
    Frame();
    EXPECT_EQ(State(), "PH-");
    EXPECT_EQ(input->PointerPosition(), (Vec2{270, 480}));
    // The game area is 540 by 960 here: 270 / 540 and 480 / 960 are both 0.5.
    EXPECT_EQ(input->NormalizedPointerPosition(), (Vec2{0.5f, 0.5f}));
    input->InjectPointerMove({54, 96});
    Frame();
    EXPECT_EQ(State(), "-H-");
    EXPECT_EQ(input->NormalizedPointerPosition(), (Vec2{0.1f, 0.1f}));
    input->InjectPointerUp({60, 100});
    Frame();
    EXPECT_EQ(State(), "--R");
    EXPECT_EQ(input->PointerPosition(), (Vec2{60, 100}));
    Frame();
    EXPECT_EQ(State(), "---");
}

TEST_F(InputTest, ATapWithinOneFrameIsHeldForAFrameAndLeavingReleases) {
    input->InjectPointerDown({10, 10});
    input->InjectPointerUp({12, 10});
    input->InjectPointerDown({20, 20});  // a second tap queued behind it
    input->InjectPointerUp({20, 20});
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        Frame();
        seen.push_back(State());
    }
    // Four events spread over four frames: a release that arrives together with its press is put
    // off to the next frame, and the second tap waits behind it, so code that polls once a frame
    // misses neither.
    EXPECT_EQ(seen, (std::vector<std::string>{"PH-", "--R", "PH-", "--R", "---"}));

    input->InjectPointerDown({30, 30});
    Frame();
    input->InjectPointerLeave();
    Frame();
    EXPECT_EQ(State(), "--R");
    // Leaving carries no position, so the last known one stays.
    EXPECT_EQ(input->PointerPosition(), (Vec2{30, 30}));
    input->InjectPointerUp({40, 40});  // the late release of a pointer already let go changes nothing
    Frame();
    EXPECT_EQ(State(), "---");
}

TEST_F(InputTest, TextKeysAndQuitLastOneFrameExceptQuit) {
    input->InjectText("Кот ");
    input->InjectText("cat");
    input->InjectKey(Key::Backspace);
    input->InjectKey(Key::Enter);
    Frame();
    EXPECT_EQ(input->TextEntered(), "Кот cat");
    EXPECT_EQ(input->KeysPressed(), (std::vector<Key>{Key::Backspace, Key::Enter}));
    EXPECT_TRUE(input->KeyPressed(Key::Enter));
    EXPECT_FALSE(input->QuitRequested());
    input->InjectQuit();
    Frame();
    EXPECT_TRUE(input->TextEntered().empty());
    EXPECT_FALSE(input->KeyPressed(Key::Enter));
    EXPECT_TRUE(input->QuitRequested());
    Frame();
    EXPECT_TRUE(input->QuitRequested());
}

TEST_F(InputTest, PositionsAreInGameAreaPixelsOfALetterboxedWindow) {
    display->SetSize(1920, 1080);
    // The area is as wide as 9:16 allows: 1080 * 9 / 16 = 607.5, rounded to 608. Centred in 1920
    // it starts at (1920 - 608) / 2 = 656, so the window's middle, 960, is x 304 in the area.
    EXPECT_EQ(display->WindowToGameArea({656, 0}), (Vec2{0, 0}));
    EXPECT_EQ(display->SafeArea(), (Rect{0, 0, 608, 1080}));
    EXPECT_EQ(display->NormalizedWindowToGameArea({0.5f, 0.5f}), (Vec2{304, 540}));
    input->InjectPointerDown({304, 540});
    Frame();
    EXPECT_EQ(input->NormalizedPointerPosition(), (Vec2{0.5f, 0.5f}));
}

TEST_F(InputTest, ATallPhoneIsFilledAndOnlyAnEvenTallerWindowIsLetterboxed) {
    struct Case {
        int width, height;
        Rect area;
    };
    // The first three windows are filled. In the last, 3000 is too tall for a width of 900: the
    // area stops at 900 * 7 / 3 = 2100, and the 900 pixels left over split into bars of 450 above
    // and below.
    for (const Case& c : {Case{1080, 1920, {0, 0, 1080, 1920}}, Case{1080, 2400, {0, 0, 1080, 2400}},
                          Case{900, 2100, {0, 0, 900, 2100}}, Case{900, 3000, {0, 450, 900, 2100}}}) {
        display->SetSize(c.width, c.height);
        EXPECT_EQ(display->GameArea(), c.area) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace eng

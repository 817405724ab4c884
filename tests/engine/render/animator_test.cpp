/*
 * Plays JSON animation clips on a small cat scene and compares the sampled transforms, sprites and
 * alpha with hand-worked values. The fixture writes the clips and sprites to disk, loads the scene
 * from text and steps a manual clock through the engine, so the results depend on simulated time
 * alone. Tests run one frame after loading so that the animator starts, then call Play to begin
 * again at a known time zero.
 */
#include <gtest/gtest.h>

#include "engine/content/scene_loader.h"
#include "engine/render/animator.h"
#include "engine/render/render_components.h"
#include "engine/render/render_fixture.h"
#include "engine/render/sprite_renderer.h"

namespace eng::testing {
namespace {

const char* kDot = R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
                   R"(<circle cx="10" cy="10" r="9" fill="#F6A04D"/></svg>)";

/// A cat of parts: a body, and a head with eyes that blink by swapping sprites.
const char* kCatScene = R"({"objects": [{"name": "Cat", "components": [{"type": "Animator", "states": [
    {"name": "sleep", "clip": "animations/sleep"},
    {"name": "swell", "clip": "animations/swell", "speed": 2}]}],
  "children": [
    {"name": "Body", "components": [{"type": "SpriteRenderer", "sprite": "art/dot"}]},
    {"name": "Head", "position": [0, 0.8], "children": [
      {"name": "Eyes", "components": [{"type": "SpriteRenderer", "sprite": "art/open"}]}]}]}]})";

/// Breathing: the body swells and shrinks, the head rises eased, the eyes close for a moment; two events.
const char* kSleep = R"({"loop": true, "length": 2, "tracks": [
    {"path": "Body", "property": "Scale", "keys": [
      {"time": 0, "vector": [1, 1]}, {"time": 1, "vector": [1.1, 0.9]}, {"time": 2, "vector": [1, 1]}]},
    {"path": "Head", "property": "Position", "keys": [
      {"time": 0, "vector": [0, 1], "ease": "InQuad"}, {"time": 1, "vector": [0, 2]}]},
    {"path": "Head/Eyes", "property": "Sprite", "keys": [
      {"time": 0, "sprite": "art/open"}, {"time": 0.2, "sprite": "art/closed"}, {"time": 0.3, "sprite": "art/open"}]},
    {"path": "Head/Eyes", "property": "Alpha", "keys": [{"time": 0, "value": 0.5}, {"time": 2, "value": 1}]}],
  "events": [{"time": 0.4, "name": "inhale"}, {"time": 1.4, "name": "exhale"}]})";

/// Swelling once, comically.
const char* kSwell = R"({"tracks": [{"path": "Body", "property": "Scale", "keys": [
    {"time": 0, "vector": [1, 1], "ease": "OutBack"}, {"time": 0.5, "vector": [1.6, 1.6]}]}]})";

// Adds scene loading, sprites and animation clips to the render fixture. The base SetUp has to run
// first, because the registrations and file writes below use its engine, content, display and root
// folder.
class AnimatorTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        engine->AddModule<SceneLoader>(*engine);
        RegisterSpriteLoader(*content, *display);
        RegisterRenderAssets(*engine);
        RegisterRenderComponents(engine->Components());
        std::filesystem::create_directories(root / "animations");
        WriteFile("art/dot.svg", kDot);
        WriteFile("art/open.svg", kDot);
        WriteFile("art/closed.svg", kDot);
        WriteFile("animations/sleep.json", kSleep);
        WriteFile("animations/swell.json", kSwell);
    }
    // Returns the first root, the cat itself; its Animator finds the animated parts by paths
    // relative to it, such as "Head/Eyes".
    std::shared_ptr<GameObject> LoadCat() {
        auto loaded = engine->GetModule<SceneLoader>().LoadFromText("scenes/cat", kCatScene);
        return loaded->Roots().front();
    }
    /// Advances the clock in steps short enough for the engine to take whole.
    void Run(double seconds) {
        // Adding 0.5 before the cast rounds to the nearest count, so a quotient just under a whole
        // number loses no frame: 0.25 s gives 5.5, cut to 5 steps.
        for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) {
            clock->Advance(0.05);
            engine->RunFrame();
        }
    }
    static Vec2 ScaleOf(GameObject& cat, const char* part) { return cat.Find(part)->GetTransform().LocalScale(); }
    static Vec2 PositionOf(GameObject& cat, const char* part) { return cat.Find(part)->GetTransform().LocalPosition(); }
    static void ExpectNear(Vec2 actual, Vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    }
};

TEST_F(AnimatorTest, SamplesKeysAtTheirTimesLoopsAndAnnouncesEvents) {
    auto cat = LoadCat();
    auto animator = cat->GetComponent<Animator>();
    std::vector<std::string> heard;
    // Tied to the animator, the subscription lasts as long as the component that raises the
    // events.
    animator->OnEvent().Subscribe([&](const std::string& name) { heard.push_back(name); }).AddTo(*animator);
    Frame();  // starts the first state
    EXPECT_TRUE(animator->IsPlaying("sleep"));
    auto eyes = cat->Find("Head/Eyes")->GetComponent<SpriteRenderer>();
    auto open = content->Load<Sprite>("art/open");
    auto closed = content->Load<Sprite>("art/closed");
    // Playing the current state again rewinds it, dropping whatever time the first frame added.
    // The checks that follow run without another frame, so Play itself must apply the values at
    // time zero.
    animator->Play("sleep");
    ExpectNear(ScaleOf(*cat, "Body"), {1, 1});
    EXPECT_EQ(eyes->GetSprite(), open);

    // 0.25 s falls between the "closed" key at 0.2 and the "open" key at 0.3.
    Run(0.25);
    EXPECT_EQ(eyes->GetSprite(), closed);  // held from its key until the next
    Run(0.25);
    ExpectNear(ScaleOf(*cat, "Body"), {1.05f, 0.95f});  // linear, half way
    ExpectNear(PositionOf(*cat, "Head"), {0, 1.25f});   // eased in: a quarter of the way at half the time
    // A quarter of the way from 0.5 to 1 over the two-second track: 0.5 + 0.25 * 0.5 = 0.625.
    EXPECT_NEAR(eyes->GetColor().a, 0.625f, 1e-3f);
    EXPECT_EQ(eyes->GetSprite(), open);
    Run(1);
    ExpectNear(PositionOf(*cat, "Head"), {0, 2});  // after the last key: held
    ExpectNear(ScaleOf(*cat, "Body"), {1.05f, 0.95f});
    Run(1);  // 2.5 s: round two, 0.5 s into it
    ExpectNear(ScaleOf(*cat, "Body"), {1.05f, 0.95f});
    ExpectNear(PositionOf(*cat, "Head"), {0, 1.25f});
    // Normalized time counts finished rounds too: 2.5 s over a length of 2 s is 1.25, not 0.25.
    EXPECT_NEAR(animator->NormalizedTime(), 1.25f, 1e-3f);
    // The events are due at 0.4, 1.4 and, in round two, 2.4 s, so the first repeats once within
    // 2.5 s.
    EXPECT_EQ(heard, (std::vector<std::string>{"inhale", "exhale", "inhale"}));
}

// Covers what a state change must undo. The "swell" clip animates only the body's scale, so the
// head position and eye alpha that "sleep" had changed must return to their scene values at once,
// before any frame runs.
TEST_F(AnimatorTest, ANewStateRestoresWhatItLeavesAloneAndAOneShotClipHoldsItsEnd) {
    auto cat = LoadCat();
    auto animator = cat->GetComponent<Animator>();
    Frame();
    animator->Play("sleep");
    Run(0.5);
    ExpectNear(PositionOf(*cat, "Head"), {0, 1.25f});
    animator->Play("swell");
    ExpectNear(PositionOf(*cat, "Head"), {0, 0.8f});  // back where the scene put it
    EXPECT_NEAR(cat->Find("Head/Eyes")->GetComponent<SpriteRenderer>()->GetColor().a, 1.f, 1e-3f);
    // 0.25 s at speed 2 is 0.5 s of clip time, exactly the last key. The clip does not loop, so
    // another second leaves the scale at 1.6.
    Run(0.25);  // at twice the speed: the clip's end
    ExpectNear(ScaleOf(*cat, "Body"), {1.6f, 1.6f});
    Run(1);
    ExpectNear(ScaleOf(*cat, "Body"), {1.6f, 1.6f});
    EXPECT_GE(animator->NormalizedTime(), 1.f);

    // The start offset is a fraction of the clip, not seconds: 0.25 of 2 s is 0.5 s, half way to
    // the first swelling key, hence 1.05 and 0.95.
    animator->Play("sleep", 0.25f);  // from a quarter of the way in
    ExpectNear(ScaleOf(*cat, "Body"), {1.05f, 0.95f});
    // An unknown state throws before anything changes, so the current state keeps playing.
    EXPECT_THROW(animator->Play("purr"), Error);
    EXPECT_TRUE(animator->IsPlaying("sleep"));
}

// Destroying the head takes away the targets of three tracks: its position, and the sprite and
// alpha of the eyes below it. The body track must go on, both with the bindings made before the
// loss and with those made afresh by switching states, and no engine error may be counted.
TEST_F(AnimatorTest, KeepsPlayingWhenAPartIsDestroyed) {
    auto cat = LoadCat();
    auto animator = cat->GetComponent<Animator>();
    Frame();
    animator->Play("sleep");
    engine->GetWorld().Destroy(*cat->Find("Head"));
    Run(0.5);
    ExpectNear(ScaleOf(*cat, "Body"), {1.05f, 0.95f});
    animator->Play("swell");
    animator->Play("sleep");  // binds again and finds no head
    Run(0.5);
    ExpectNear(ScaleOf(*cat, "Body"), {1.05f, 0.95f});
    EXPECT_EQ(engine->ErrorCount(), 0);
}

TEST_F(AnimatorTest, RunsInUnscaledTimeWhenAskedWhileTheGameIsPaused) {
    auto cat = LoadCat();
    auto animator = cat->GetComponent<Animator>();
    Frame();
    animator->Play("sleep");
    // The clock still advances below; the scale of zero stops only the game time that the animator
    // follows by default.
    engine->GetTime().SetTimeScale(0);
    Run(0.5);
    ExpectNear(ScaleOf(*cat, "Body"), {1, 1});
    animator->SetUnscaledTime(true);
    Run(0.5);
    // The paused half second is not caught up: a full second would have given 1.1 and 0.9.
    ExpectNear(ScaleOf(*cat, "Body"), {1.05f, 0.95f});
}

TEST_F(AnimatorTest, BrokenClipsAreContentErrorsNamingTheFile) {
    struct Case {
        const char* clip;
        const char* complaint;
    };
    // Each case pairs a faulty clip with a fragment its message must contain. The misspelt
    // "lenght" is deliberate: an unknown field must be refused, not ignored.
    for (const Case& c : {Case{R"({"tracks": [{"path": "Body", "property": "Scale"}]})", "a track needs keys"},
                          Case{R"({"tracks": [{"property": "Sprite", "keys": [{"time": 0}]}]})", "needs a sprite"},
                          Case{R"({"tracks": [{"property": "Wobble", "keys": [{"time": 0}]}]})", "Position"},
                          Case{R"({"lenght": 2})", "unknown field"}}) {
        // All cases reuse one path, so a failed load must not be remembered, or a later case would
        // report an earlier complaint.
        WriteFile("animations/broken.json", c.clip);
        try {
            (void)content->Load<AnimationClip>("animations/broken");
            // Reached only when the broken clip loaded without an exception.
            ADD_FAILURE() << c.clip;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("animations/broken.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.complaint), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace eng::testing

/*
 * Drives the tween module through a real engine on a hand-stepped clock, so that progress is fixed
 * by how many frames a test runs. Each fixture test makes tweens on local floats or scene objects,
 * advances time in frames and then compares values, handle states and a journal of callback
 * labels. The journal is compared as a whole, so both the order and the absence of extra callbacks
 * count. The curve test needs no engine and evaluates the easing functions directly. Together they
 * tell apart completing, killing, looping, nesting, target destruction and engine shutdown.
 */
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/engine.h"

namespace eng {
namespace {

/// A component drawn in a colour, as sprites and texts are.
class Tinted final : public Component, public IColorTarget {
public:
    [[nodiscard]] Color GetColor() const override { return _color; }
    void SetColor(Color color) override { _color = color; }

private:
    Color _color{1, 1, 1, 1};
};

class TweensTest : public ::testing::Test {
protected:
    // Borrowed: the engine takes ownership of the clock in SetUp, so this pointer is good only
    // while the engine lives.
    VirtualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    Tweens* tweens = nullptr;
    std::shared_ptr<Scene> scene;
    // Labels written by the Note callbacks, in the order they fired.
    std::vector<std::string> journal;

    void SetUp() override {
        auto owned = std::make_unique<VirtualClock>();
        clock = owned.get();
        engine = std::make_unique<Engine>(std::move(owned));
        tweens = &engine->AddModule<Tweens>(*engine);
        scene = engine->GetWorld().CreateScene("test");
        // Spending it here lets every later Run advance the tweens by the full time it asks for.
        engine->RunFrame();  // the first frame has no length
    }
    /// Frames of 0.05 s until `seconds` have passed.
    void Run(double seconds) {
        // Rounds rather than truncates, because 0.05 has no exact binary form and a quotient just
        // under a whole number would lose a frame. Run(1.1) is 22 frames.
        for (int i = 0; i < static_cast<int>(std::lround(seconds / 0.05)); ++i) {
            clock->Advance(0.05);
            engine->RunFrame();
        }
    }
    std::shared_ptr<GameObject> Make(const std::string& name) { return engine->GetWorld().CreateObject(name, *scene); }
    // The callback captures the fixture itself and a copy of the label, so it may be called any
    // number of times but not after the fixture is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    /// A float tween on `value`, linear unless told otherwise.
    Tween Float(float& value, float to, float duration, Ease ease = Ease::Linear) {
        // Both lambdas hold a reference to the caller's variable. It must outlive the tween's last
        // step, or the tween must be killed before the variable leaves its scope.
        return tweens->To([&value] { return value; }, [&value](float v) { value = v; }, to, duration).SetEase(ease);
    }
};

TEST(EaseTest, EveryCurveRunsFromZeroToOneAndTheDefaultIsQuadraticOut) {
    // Goes through each named curve, so a new one is covered as soon as it has a name. The ends
    // are compared exactly, and times outside 0 to 1 (-3 and 7) must clamp to them.
    for (auto& [ease, name] : EnumNames<Ease>::values) {
        EXPECT_EQ(Evaluate(ease, 0), 0.f) << name;
        EXPECT_EQ(Evaluate(ease, 1), 1.f) << name;
        EXPECT_EQ(Evaluate(ease, -3), 0.f) << name;
        EXPECT_EQ(Evaluate(ease, 7), 1.f) << name;
    }
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Expected values follow from the usual formulas. OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75,
    // InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375, and InExpo at 0.5 is 2^-5 = 1/32. InBounce
    // mirrors OutBounce: 1 - 0.765625 = 0.234375. Unset has to match OutQuad.
    const Case cases[] = {
        {Ease::Unset, 0.5f, 0.75f},        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},       {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},    {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InOutSine, 0.5f, 0.5f},     {Ease::OutSine, 1.f / 3, 0.5f},     {Ease::InExpo, 0.5f, 1.f / 32},
        {Ease::OutCirc, 0.5f, 0.8660254f}, {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBounce, 0.5f, 0.234375f},
    };
    for (auto& c : cases) {
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    }
    // Back and elastic curves overshoot on their way.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.6f), 1.f);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0.f);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.f);
}

TEST_F(TweensTest, MoveTakesTheDefaultEaseFromTheNextFrameAndEndsExactlyOnTarget) {
    auto object = Make("Star");
    object->GetTransform().SetPosition({0, 0});
    auto tween = tweens->Move(object->GetTransform(), {4, 8}, 1.f).OnComplete(Note("done"));
    object->GetTransform().SetPosition({2, 0});  // the start is read at the first step, not when made
    Run(0.5);
    Vec2 half = object->GetTransform().Position();
    // From (2, 0) to (4, 8) at an eased 0.75 gives (3.5, 6). Had the start been read when the
    // tween was made, x would be 4 * 0.75 = 3.
    EXPECT_NEAR(half.x, 2 + 2 * 0.75f, 1e-4f);
    EXPECT_NEAR(half.y, 8 * 0.75f, 1e-4f);
    EXPECT_TRUE(tween.IsActive());
    Run(0.5);
    // An exact comparison: the last step has to write the target itself, not a sum that comes
    // close to it.
    EXPECT_EQ(object->GetTransform().Position(), (Vec2{4, 8}));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsCompleted());
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
    EXPECT_EQ(tweens->ActiveCount(), 0u);

    // The handle stays safe to use: everything is a no-op now.
    tween.SetEase(Ease::InBack).SetLoops(3).OnComplete(Note("again"));
    tween.Kill();
    tween.Complete();
    EXPECT_TRUE(tween.AwaitCompletion().IsCompleted());
    // Frames after the end show that neither the new callback nor the loops brought the tween back
    // to life.
    Run(0.2);
    EXPECT_EQ(journal.size(), 1u);
    // Adding to a sequence is the exception to the no-op rule: a tween that has ended cannot
    // become a step, and trying it throws.
    EXPECT_THROW(tweens->NewSequence().Append(tween), Error);
}

TEST_F(TweensTest, SequencePlaysAppendedJoinedWaitsAndCallbacksInTimelineOrder) {
    float a = 0;
    float b = 0;
    auto sequence = tweens->NewSequence();
    // The timeline: a runs from 0 to 0.5 s with b joined at 0, the first callback falls at 0.5,
    // the wait lasts until 1.0, the second callback falls there, and a runs again until 2.0. The
    // joined b is shorter than a, so it adds nothing to the duration.
    sequence.Append(Float(a, 1, 0.5f).OnComplete(Note("a")))
        .Join(Float(b, 1, 0.25f).OnComplete(Note("b")))
        .AppendCallback(Note("after a"))
        .AppendInterval(0.5f)
        .AppendCallback(Note("after wait"))
        .Append(Float(a, 3, 1.f).OnComplete(Note("a again")))
        .OnComplete(Note("sequence"));
    EXPECT_FLOAT_EQ(sequence.Duration(), 2.f);
    EXPECT_EQ(tweens->ActiveCount(), 1u);  // the tweens within play as part of it

    Run(0.25);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
    // Now at 0.75 s. The end of a and the callback appended after it both fall at 0.5 s, and the
    // tween's own callback has to come first.
    Run(0.5);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "after a"}));
    Run(0.75);  // 1.5 s: the last tween started from where the first left its value
    // Halfway from 1 to 3 is 2. A start captured while the sequence was being built would have
    // been 0 and given 1.5.
    EXPECT_FLOAT_EQ(a, 2.f);
    Run(0.5);
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "after a", "after wait", "a again", "sequence"}));
    EXPECT_FALSE(sequence.IsActive());

    // A sequence's own ease shapes its whole timeline.
    float c = 0;
    tweens->NewSequence().Append(Float(c, 1, 1.f)).SetEase(Ease::InQuad);
    Run(0.5);
    // At half its time the sequence stands at 0.5 * 0.5 = 0.25 of its timeline, where the linear
    // tween inside has the value 0.25.
    EXPECT_NEAR(c, 0.25f, 1e-5f);
}

TEST_F(TweensTest, UnscaledTweensRunWhileGameTimeStandsStill) {
    float scaled = 0;
    float unscaled = 0;
    Float(scaled, 1, 0.5f);
    // The time mode is set on the sequence alone, and the tween inside has to follow it.
    auto sequence = tweens->NewSequence().Append(Float(unscaled, 1, 0.5f)).SetUpdate(TimeMode::Unscaled);
    engine->GetTime().SetTimeScale(0);
    Run(1);
    EXPECT_EQ(scaled, 0.f);
    EXPECT_EQ(unscaled, 1.f);
    EXPECT_TRUE(sequence.IsCompleted());
    engine->GetTime().SetTimeScale(1);
    // The scaled tween made no progress while time stood still, so it needs its whole 0.5 s from
    // here.
    Run(0.5);
    EXPECT_EQ(scaled, 1.f);
}

TEST_F(TweensTest, DestroyingTheTargetKillsItsTweensAndEndsTheirWaits) {
    auto object = Make("Panel");
    auto tinted = object->AddComponent<Tinted>();
    float linked = 0;
    // Four ways of depending on the object: through its transform, through one of its components,
    // through an explicit link for a plain float, and through a step inside a sequence.
    auto move = tweens->Move(object->GetTransform(), {5, 5}, 1.f).OnComplete(Note("move"));
    auto fade = tweens->Fade(tinted, 0, 1.f).OnComplete(Note("fade"));
    auto counter = Float(linked, 10, 1.f).SetLink(tinted).OnComplete(Note("float"));
    auto sequence = tweens->NewSequence()
                        .Append(tweens->Scale(object->GetTransform(), 2, 0.5f))
                        .AppendInterval(1)
                        .AppendCallback(Note("callback"))
                        .OnComplete(Note("sequence"));
    int resumed = 0;
    // Each coroutine waits on one handle. A kill has to release the wait just as completion does,
    // or the coroutine would stay suspended for good.
    for (auto tween : std::vector<Tween>{move, fade, counter, sequence}) {
        Spawn([tween, &resumed]() -> Task<> {
            co_await tween.AwaitCompletion();
            ++resumed;
        }).Forget();
    }
    Run(0.5);
    EXPECT_LT(tinted->GetColor().a, 1.f);
    // At 0.5 s the Scale step has reached its end and the sequence is entering its interval.
    // Losing the target of that one step still ends the whole sequence, so its callback and
    // completion never fire.
    engine->GetWorld().Destroy(*object);
    Run(0.1);
    // The braced list needs a single element type, hence the conversion of the sequence to a plain
    // Tween handle. Inactive and yet not completed is how a handle tells a kill from a normal end.
    for (auto& tween : {move, fade, counter, Tween(sequence)}) {
        EXPECT_FALSE(tween.IsActive());
        EXPECT_FALSE(tween.IsCompleted());
    }
    EXPECT_EQ(resumed, 4);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(tweens->ActiveCount(), 0u);
    EXPECT_EQ(engine->ErrorCount(), 0);
}

TEST_F(TweensTest, KillingTheTweensOfAnObjectReachesThoseOfItsComponents) {
    auto object = Make("Icon");
    auto other = Make("Other");
    auto tinted = object->AddComponent<Tinted>();
    auto move = tweens->Move(object->GetTransform(), {1, 1}, 1.f);
    auto fade = tweens->Fade(tinted, 0.f, 1.f).OnComplete(Note("fade"));
    auto untouched = tweens->Move(other->GetTransform(), {1, 1}, 1.f);
    Run(0.5);
    // Passing true finishes the tweens instead of leaving them halfway, so both values land on
    // their targets and the fade's callback fires. The result counts the tweens ended: the move on
    // the transform and the fade on the component, but not the other object's move.
    EXPECT_EQ(tweens->Kill(*object, true), 2);
    EXPECT_EQ(object->GetTransform().Position(), (Vec2{1, 1}));
    EXPECT_EQ(tinted->GetColor().a, 0.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"fade"}));
    EXPECT_TRUE(untouched.IsActive());
}

TEST_F(TweensTest, CompleteJumpsToTheEndWhileKillStopsWhereItIs) {
    float killed = 0;
    float completed = 0;
    float endless = 0;
    auto kill = Float(killed, 1, 1.f).OnComplete(Note("killed"));
    auto complete = Float(completed, 1, 1.f).SetLoops(2, LoopType::Yoyo).OnComplete(Note("completed"));
    auto loop = Float(endless, 1, 1.f).SetLoops(-1).OnComplete(Note("endless"));
    std::vector<float> seen;
    auto sequence = tweens->NewSequence()
                        .Append(Float(killed, 5, 1.f).OnComplete(Note("inner")))
                        .AppendCallback([&] { seen.push_back(killed); })
                        .OnComplete(Note("sequence"));
    sequence.Kill();  // never started: it ends before its first step and touches nothing
    EXPECT_FALSE(sequence.IsActive());
    Run(0.5);
    kill.Kill();
    complete.Complete();
    loop.Complete();  // without an end there is nothing to jump to
    // Killed halfway through a linear run from 0 to 1, so the value stays at 0.5.
    EXPECT_FLOAT_EQ(killed, 0.5f);
    EXPECT_FLOAT_EQ(completed, 0.f);  // two yoyo loops end where they began
    EXPECT_FLOAT_EQ(endless, 0.5f);
    EXPECT_TRUE(complete.IsCompleted());
    EXPECT_FALSE(kill.IsCompleted());
    // Complete on an endless loop ends it where it stands, as Kill would, and without calling its
    // completion callback.
    EXPECT_FALSE(loop.IsActive());
    EXPECT_EQ(journal, (std::vector<std::string>{"completed"}));

    // Completing a running sequence finishes each of its steps in order.
    float x = 0;
    auto toast = tweens->NewSequence()
                     .Append(Float(x, 1, 0.5f))
                     .AppendInterval(1)
                     .Append(Float(x, 0, 0.5f).OnComplete(Note("shrunk")))
                     .AppendCallback(Note("hidden"))
                     .OnComplete(Note("toast"));
    Run(0.25);
    // Called 0.25 s into a 2 s timeline. The remaining steps run in timeline order, so x goes
    // through 1 before the last tween takes it to 0, and the callbacks come out as they would in
    // normal play.
    toast.Complete();
    EXPECT_EQ(x, 0.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"completed", "shrunk", "hidden", "toast"}));
    EXPECT_TRUE(toast.IsCompleted());
}

TEST_F(TweensTest, LoopsRestartOrRunBackAndForth) {
    struct Case {
        int loops;
        LoopType type;
        double at;
        float expected;
        bool active;
    };
    // Each pass lasts 1 s. With Yoyo the odd passes run backwards, so 1.25 s is a quarter of the
    // way back, 1 - 0.25 = 0.75, and 11.25 s gives the same. Three Yoyo passes end at 1, two end
    // back at 0.
    const Case cases[] = {
        {3, LoopType::Yoyo, 0.25, 0.25f, true},      {3, LoopType::Yoyo, 1.25, 0.75f, true},
        {3, LoopType::Yoyo, 2.25, 0.25f, true},      {3, LoopType::Yoyo, 3.5, 1.f, false},
        {2, LoopType::Yoyo, 2.5, 0.f, false},        {2, LoopType::Restart, 1.25, 0.25f, true},
        {-1, LoopType::Restart, 10.25, 0.25f, true}, {-1, LoopType::Yoyo, 11.25, 0.75f, true},
    };
    for (auto& c : cases) {
        float value = 0;
        auto tween = Float(value, 1, 1.f).SetLoops(c.loops, c.type);
        Run(c.at);
        EXPECT_NEAR(value, c.expected, 1e-4f) << c.loops << " loops at " << c.at;
        EXPECT_EQ(tween.IsActive(), c.active) << c.loops << " loops at " << c.at;
        // The endless cases are still running here and write to a variable local to this loop
        // body, so they must end before it does.
        tween.Kill();
    }

    // A sequence that starts over puts every step back to its start, and fires its callbacks again.
    float x = 0;
    int passes = 0;
    tweens->NewSequence()
        .Append(Float(x, 1, 0.5f))
        .Append(Float(x, 2, 0.5f))
        .AppendCallback([&] { ++passes; })
        .SetLoops(3, LoopType::Restart);
    // A pass lasts 1 s, so this is 0.25 s into the second one. Halfway through the first step x is
    // 0.5 only if it was put back to 0; starting from the 2 it had reached would give 1.5.
    Run(1.25);
    EXPECT_NEAR(x, 0.5f, 1e-4f);
    EXPECT_EQ(passes, 1);
    // Now at 3.25 s, past the end of the third and last pass.
    Run(2);
    EXPECT_EQ(x, 2.f);
    EXPECT_EQ(passes, 3);

    // Back and forth, a sequence runs its steps in reverse on the way back.
    float y = 0;
    auto pulse =
        tweens->NewSequence().Append(Float(y, 1, 0.5f)).Append(Float(y, -1, 0.5f)).SetLoops(-1, LoopType::Yoyo);
    // The sequence turned round at 1 s, so 1.1 s stands at 0.9 s of the timeline. That is 0.8 of
    // the way from 1 to -1: 1 - 2 * 0.8 = -0.6.
    Run(1.1);
    EXPECT_NEAR(y, -0.6f, 1e-4f);
    // At 1.6 s the timeline is back at 0.4 s, inside the first step: 0.4 / 0.5 = 0.8.
    Run(0.5);
    EXPECT_NEAR(y, 0.8f, 1e-4f);
    pulse.Kill();
}

TEST_F(TweensTest, RotationShakeSwingsBothWaysWithinItsStrengthAndComesBack) {
    auto object = Make("Bell");
    object->GetTransform().SetLocalRotation(10);
    auto shake = tweens->ShakeRotation(object->GetTransform(), 1.f, 30, 6, 40);
    float lowest = 10;
    float highest = 10;
    // Nineteen frames reach 0.95 s, just short of the end, so the samples cover the swinging and
    // leave out the final return.
    for (int i = 0; i < 19; ++i) {
        Run(0.05);
        float angle = object->GetTransform().LocalRotation();
        lowest = std::min(lowest, angle);
        highest = std::max(highest, angle);
    }
    // The shake is centred on the starting angle of 10 with a strength of 30, which bounds it to
    // -20 and 40. It must also swing more than 10 degrees to either side, so a shake that barely
    // moves fails.
    EXPECT_LT(lowest, 0.f);
    EXPECT_GT(highest, 20.f);
    EXPECT_GE(lowest, -20.f);
    EXPECT_LE(highest, 40.f);
    Run(0.05);
    EXPECT_EQ(object->GetTransform().LocalRotation(), 10.f);
    EXPECT_TRUE(shake.IsCompleted());
}

TEST_F(TweensTest, NestedSequencesWhoseLastStepDestroysTheirTargetAllRunToTheEnd) {
    // Makes a callback that counts a landing and then destroys its object, while the sequence
    // animating that object is still running the callback. The weak pointer keeps the callback
    // from holding the object alive.
    auto destroy = [this](int& landed, const std::shared_ptr<GameObject>& object) {
        return [this, &landed, weak = std::weak_ptr<GameObject>(object)] {
            ++landed;
            if (auto held = weak.lock()) {
                engine->GetWorld().Destroy(*held);
            }
        };
    };
    // The cap of 120 frames is 2 s, twice the longest flight below, so a flight that never
    // finishes fails the checks after it instead of hanging the test.
    auto play = [this](const Sequence& flight) {
        for (int frame = 0; frame < 120 && flight.IsActive(); ++frame) {
            clock->Advance(1.0 / 60);
            engine->RunFrame();
        }
    };
    // Icons fly out one after another, wait, fly home and are destroyed by their last step; the whole flight is
    // one sequence of sequences played at 60 frames a second. Every icon lands before the flight ends.
    for (float homing : {0.2f, 0.25f, 0.3f}) {
        SCOPED_TRACE(std::to_string(homing) + " s home");
        constexpr int kIcons = 7;
        int landed = 0;
        auto flight = tweens->NewSequence().SetUpdate(TimeMode::Unscaled);
        // Every icon starts at time 0 and differs only in how long it flies out, from 0.2 s to 0.5
        // s. The last one lands at 0.5 + 0.2 + homing, which is also the end of the whole flight,
        // so its callback and the flight's completion fall together.
        for (int i = 0; i < kIcons; ++i) {
            auto icon = Make("Icon" + std::to_string(i));
            auto& transform = icon->GetTransform();
            float out = 0.2f + static_cast<float>(i) * 0.05f;
            flight.Join(tweens->NewSequence()
                            .Append(tweens->Move(transform, {1, 1}, out))
                            .Join(tweens->Scale(transform, 1.2f, out))
                            .AppendInterval(0.2f)
                            .Append(tweens->Move(transform, {5, 5}, homing))
                            .Join(tweens->Scale(transform, 1.f, homing))
                            .AppendCallback(destroy(landed, icon)));
        }
        play(flight);
        EXPECT_EQ(landed, kIcons);
        EXPECT_TRUE(flight.IsCompleted());
    }

    // An eased sequence gets to its last step when its time does, not when its curve has rounded to 1: here a
    // frame falls 50 microseconds before the end.
    auto eased = Make("Eased");
    auto other = Make("Other");
    int landed = 0;
    // After 30 frames the inner sequence is at 0.5 of 0.50005 s. OutQuad then gives about 1 -
    // 1e-8, which a float rounds to 1, though its callback is not due until the next frame. The
    // longer move beside it keeps the outer sequence running past that point.
    auto flight = tweens->NewSequence()
                      .Append(tweens->NewSequence()
                                  .Append(tweens->Move(eased->GetTransform(), {1, 1}, 0.50005f))
                                  .AppendCallback(destroy(landed, eased))
                                  .SetEase(Ease::OutQuad))
                      .Join(tweens->Move(other->GetTransform(), {2, 2}, 1.f));
    play(flight);
    EXPECT_EQ(landed, 1);
    EXPECT_TRUE(flight.IsCompleted());
    EXPECT_EQ(other->GetTransform().Position(), (Vec2{2, 2}));
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

TEST_F(TweensTest, ACallbackMayCompleteItsOwnSequenceAndFailuresAreCounted) {
    float x = 0;
    Sequence sequence = tweens->NewSequence();
    // The callback needs the handle of the sequence it belongs to, so the sequence is a named
    // variable captured by reference before its steps are added.
    sequence.AppendCallback([&] { sequence.Complete(); })
        .Append(Float(x, 1, 1.f))
        .AppendCallback([] { throw Error("broken step"); })
        .OnComplete(Note("done"));
    // One frame is enough: Complete, called from the first step, runs the remaining steps at once.
    // The callback that throws is counted as one engine error and stops neither the sequence nor
    // its completion callback.
    Run(0.05);
    EXPECT_EQ(x, 1.f);
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
    EXPECT_EQ(engine->ErrorCount(), 1);
}

TEST_F(TweensTest, ShutdownEndsWaitsOnRunningTweens) {
    auto object = Make("Star");
    bool resumed = false;
    auto tween = tweens->Scale(object->GetTransform(), 3, 10.f);
    Spawn([tween, &resumed]() -> Task<> {
        co_await tween.AwaitCompletion();
        resumed = true;
    }).Forget();
    Run(0.1);
    // The tween has run 0.1 s of its 10 s, so the wait can end here only because shutdown ends the
    // tween.
    engine->Shutdown();
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
}  // namespace eng

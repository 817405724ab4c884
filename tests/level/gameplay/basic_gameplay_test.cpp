/*
 * Plays whole rounds of the level logic: a stroke is drawn with simulated input, play starts, and
 * the round is then survived, lost or restarted while frames run. The fixture builds the scene;
 * each test authors its fields, initialises the level and reads its state, ink, timer and stars.
 * The followers' shared log shows which events were sent and in what order, and the win and loss
 * counters show when the outcome was announced. Authored fields have to be set before
 * initialising, because that is when they are handed to the level.
 */
#include "level/gameplay/basic_gameplay.h"

#include "engine/core/log.h"
#include "engine/render/spline_shape.h"
#include "gameplay_fixture.h"
#include "level/gameplay/user_level_gameplay.h"

namespace lv {
namespace {

using State = BasicGameplay::State;
using Strings = std::vector<std::string>;

class BasicGameplayTest : public testing::GameplayTest {
protected:
    /// An allowance of 1 unit of stroke, and a short game.
    void InitializeSimple(float allowance = 1, int survival = 2, int loseDelay = 1) {
        authored.bools["enableAutoCalculation"] = false;
        authored.floats["drawingResource"] = allowance;
        authored.ints["survivalTime"] = survival;
        authored.ints["loseTriggerTime"] = loseDelay;
        Initialize();
    }
    [[nodiscard]] bool LineIsFrozen() const { return line->Rigidbody()->IsKinematic(); }
};

TEST_F(BasicGameplayTest, InitializeRegistersActiveLevelObjectsSetsTheMusicAndEntersPreGame) {
    auto hidden = AddFollower("hidden");
    // Hidden before Initialize, so it is neither registered nor injected; otherwise the log would
    // also hold "hidden init".
    hidden->Object().SetActive(false);
    authored.ints["levelMusicType"] = static_cast<int>(LevelMusicType::Space);
    Initialize();
    EXPECT_EQ(log, (Strings{"a init", "b init"}));
    EXPECT_TRUE(follower->players.IsSet());  // level objects are injected, hidden ones not at all
    EXPECT_FALSE(hidden->players.IsSet());
    EXPECT_EQ(music->types, std::vector{LevelMusicType::Space});
    EXPECT_EQ(GetState(), State::PreGame);
    EXPECT_EQ(Ink(), 1);
    // No survival time is authored here, so 7 is the component's own default.
    EXPECT_EQ(gameplay->Timer().Value(), 7);
    EXPECT_EQ(gameplay->Stars().Value(), 0);
    EXPECT_TRUE(drawing->Activated().Value());
    EXPECT_TRUE(LineIsFrozen());
    EXPECT_EQ(gameplay->LevelMessage(), "save_lunavessa");
}

TEST_F(BasicGameplayTest, TheAllowanceComesFromTheSolutionLine) {
    Initialize();
    // The solution line is 2 units long and each unit grants 3.2. The collider starts with a line
    // of 1, so 3.2 here would mean that it was measured before the spline was baked into it.
    EXPECT_NEAR(gameplay->DrawingResource(), 2 * 3.2f, 1e-4);  // found and baked although its object is hidden
    auto shape = hint->GetComponent<eng::SplineShape>();
    ASSERT_EQ(shape->PointCount(), 3);
    EXPECT_EQ(shape->GetPosition(0), (eng::Vec2{0, 0}));  // the editor's points arrive in reverse order
    EXPECT_EQ(shape->GetPosition(2), (eng::Vec2{1, 1}));
}

TEST_F(BasicGameplayTest, TheAuthoredAllowanceStaysWhenSwitchedOffOrWhenTheSolutionLineIsMissing) {
    authored.bools["enableAutoCalculation"] = false;
    authored.floats["drawingResource"] = 5;
    Initialize();
    EXPECT_EQ(gameplay->DrawingResource(), 5);

    // Sets up a second level in the same scene. It uses the scope built by Initialize, so that
    // call has to come first, and it is injected by hand because it isn't registered there. It
    // authors no allowance, so the 4 expected below is the component's default.
    auto another = [this] {
        auto other = Make("Another")->AddComponent<BasicGameplay>();
        testing::Authored fields;
        fields.refs = {{"mouseDrawing", &drawing->Object()}, {"physicalLine", &line->Object()}};
        other->Describe(fields);
        scope->Inject(*other);
        other->Initialize().Result();
        return other->DrawingResource();
    };
    eng::LogCapture logged;
    // The hint is taken apart from the inside out: collider, then spline, then the object. Each
    // stage has an error text of its own, so the checks stay distinct although the capture keeps
    // earlier messages.
    engine->GetWorld().Destroy(*hint->GetComponent<eng::EdgeCollider>());
    Frame();
    EXPECT_EQ(another(), 4);
    EXPECT_TRUE(logged.Contains("Can't find EdgeCollideron Hint", eng::LogLevel::Error));
    engine->GetWorld().Destroy(*hint->GetComponent<eng::SplineShape>());
    Frame();
    EXPECT_EQ(another(), 4);
    EXPECT_TRUE(logged.Contains("Can't find SplineShape on Hint", eng::LogLevel::Error));
    engine->GetWorld().Destroy(hint->Object());
    Frame();
    EXPECT_EQ(another(), 4);
    EXPECT_TRUE(logged.Contains("Can't find Hint", eng::LogLevel::Error));
}

TEST_F(BasicGameplayTest, TheHintServiceShowsAndHidesTheSolutionLine) {
    // Set before Initialize, since the level must apply the value the service already has, not
    // just later changes. The fixture leaves the hint hidden, so being active proves that the
    // service showed it.
    hints->display.SetValue(true);
    Initialize();
    EXPECT_TRUE(hint->Object().ActiveSelf());
    hints->display.SetValue(false);
    EXPECT_FALSE(hint->Object().ActiveSelf());
}

TEST_F(BasicGameplayTest, AStrokeOfThreePointsIsClearedAndTheLevelStaysInPreGame) {
    InitializeSimple();
    // The press gives one point and each move another, so this is the longest stroke that is still
    // thrown away on release.
    Draw(2);
    ASSERT_EQ(drawing->Points().size(), 3u);
    ReleaseAt(2);
    EXPECT_EQ(GetState(), State::PreGame);
    EXPECT_EQ(Ink(), 1);
    EXPECT_TRUE(line->Collider()->Points().empty());
    EXPECT_TRUE(drawing->Activated().Value());
    EXPECT_EQ(log.size(), 2u);  // no game start
}

TEST_F(BasicGameplayTest, EverySegmentAfterTheFirstCostsItsLengthTripledInHardModeAndTheReleaseCostsNothing) {
    struct Case {
        bool hard;
        float inkAfterTwoSegments;
    };
    // Two charged segments of 0.25 use 0.5 of the allowance of 2, leaving 0.75. Tripled they use
    // 1.5, leaving 0.25.
    for (const Case& c : {Case{false, 0.75f}, Case{true, 0.25f}}) {
        SCOPED_TRACE(c.hard);
        // Each case needs a fresh scene, and the framework has already run SetUp once, so the old
        // one is torn down first. TearDown doesn't empty the log, which would otherwise carry the
        // events of the previous case.
        TearDown();
        log.clear();
        SetUp();
        InitializeSimple(2);
        if (c.hard) {
            gameplay->SetHardMode();
        }
        Draw(2);
        EXPECT_EQ(Ink(), 1);  // the first fixed segment is free
        MoveTo({kStartX + 0.75f, kY});
        MoveTo({kStartX + 1, kY});
        EXPECT_NEAR(Ink(), c.inkAfterTwoSegments, 1e-4);
        ReleaseAt(4);
        EXPECT_NEAR(Ink(), c.inkAfterTwoSegments, 1e-4);
        EXPECT_EQ(GetState(), State::Game);
        EXPECT_FALSE(drawing->Activated().Value());
        EXPECT_TRUE(line->Rigidbody()->IsDynamic());
        EXPECT_EQ(line->Rigidbody()->Mass(), 50);
        EXPECT_FALSE(line->Collider()->Points().empty());
        EXPECT_EQ(log, (Strings{"a init", "b init", "a start", "b start"}));
    }
}

TEST_F(BasicGameplayTest, RunningOutOfInkStartsPlayAtOnceWithTheStrokeCutAtTheLastFixedPoint) {
    // One charged segment leaves 0.2 of the 0.45. The next needs 0.25, so the ink drops slightly
    // below zero rather than stopping at it.
    InitializeSimple(0.45f);
    Draw(3);
    EXPECT_EQ(GetState(), State::PreGame);
    MoveTo({kStartX + 1, kY});  // the second charged segment uses the rest
    EXPECT_LE(Ink(), 0);
    EXPECT_EQ(GetState(), State::Game);
    EXPECT_FALSE(drawing->Activated().Value());
    auto cut = line->Collider()->Points();
    // The stroke is straight, so its ends are enough to describe it.
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_NEAR(Distance(cut.front(), cut.back()), 1, 1e-3);  // from the start to the last fixed point
    // Input that arrives after the cut must neither change the line nor start the game again,
    // which the unchanged points and the log confirm.
    MoveTo({kStartX + 2, kY});
    ReleaseAt(8);
    EXPECT_EQ(line->Collider()->Points(), cut);
    EXPECT_EQ(log, (Strings{"a init", "b init", "a start", "b start"}));
}

TEST_F(BasicGameplayTest, SurvivingTheCountdownWinsOnceWithStarsForTheInkLeft) {
    InitializeSimple(1, 2);
    StartGame();
    EXPECT_EQ(gameplay->Timer().Value(), 2);
    // The extra 0.05 s makes sure that the one-second tick has passed despite the frame length.
    Run(1.05);
    EXPECT_EQ(gameplay->Timer().Value(), 1);
    engine->GetTime().SetTimeScale(0);
    // Run counts frames at 1/60 s whatever the time scale, so these frames really pass while game
    // time stands still.
    Run(2);
    EXPECT_EQ(gameplay->Timer().Value(), 1);  // the countdown runs in game time
    engine->GetTime().SetTimeScale(1);
    Run(1.05);
    EXPECT_EQ(GetState(), State::GameWon);
    EXPECT_EQ(wins, 1);
    // StartGame charges two segments of 0.25 against an allowance of 1, so 0.5 is left, between
    // the limits of 0.33 and 0.66.
    EXPECT_EQ(gameplay->Stars().Value(), 2);  // half the ink is left
    EXPECT_EQ(log.back(), "b won");
    cat->Attack();  // too late: the game has ended
    Run(2);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(wins, 1);
}

TEST(BasicGameplayStarsTest, StarsAreRatedByTheInkLeftAt066And033) {
    struct Case {
        float ink;
        int stars;
    };
    // Both limits belong to the higher rating. Ink may be negative, as the last segment can cost
    // more than was left, and that still earns one star.
    for (auto [ink, stars] :
         {Case{1, 3}, Case{0.66f, 3}, Case{0.6599f, 2}, Case{0.33f, 2}, Case{0.3299f, 1}, Case{0, 1}, Case{-0.5f, 1}}) {
        EXPECT_EQ(BasicGameplay::StarsForInk(ink), stars) << ink;
    }
}

TEST_F(BasicGameplayTest, TwoHitEventsOfOneAttackLoseOnceAfterTheLoseDelay) {
    InitializeSimple(1, 5, 1);
    StartGame();
    cat->Attack();  // OnHit and OnStung: two events
    EXPECT_EQ(GetState(), State::GameLost);
    // The followers hear of the loss at once; only OnLose waits for the delay.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a lost"), 1);
    EXPECT_EQ(losses, 0);
    Run(1.05);
    EXPECT_EQ(losses, 1);
    // Together with the 1.05 s before, this runs past the survival time of 5 s, so a countdown
    // still going would have announced a win.
    Run(5);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 0);  // the countdown stopped with the loss
}

TEST_F(BasicGameplayTest, RestartStopsBothCountdownsAndResetsTheLevel) {
    InitializeSimple(1, 2, 1);
    StartGame();
    cat->Damage();
    gameplay->Restart();  // during the lose delay
    // Two seconds outlast the lose delay of 1 s, so a delay that survived the restart would show
    // up as a loss.
    Run(2);
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(GetState(), State::PreGame);

    StartGame();
    Run(1.05);
    gameplay->Restart();  // during play
    Run(2);
    EXPECT_EQ(wins, 0);
    EXPECT_EQ(GetState(), State::PreGame);
    EXPECT_EQ(Ink(), 1);
    EXPECT_EQ(gameplay->Timer().Value(), 2);
    EXPECT_TRUE(LineIsFrozen());
    EXPECT_TRUE(line->Collider()->Points().empty());
    // The line was a moving body during play, so the restart has to put its transform back as well
    // as empty its shape.
    EXPECT_EQ(line->GetTransform().Position(), eng::Vec2{});
    EXPECT_TRUE(drawing->Activated().Value());
    EXPECT_EQ(std::count(log.begin(), log.end(), "a restart"), 2);
}

TEST_F(BasicGameplayTest, TheSleepingCatSoundsBeforePlayAndRestartWakesItOnlyOnceAGameWasStarted) {
    InitializeSimple(1, 5);
    // Without an earlier game, Restart does nothing that can be seen: no sound and no event to the
    // followers.
    gameplay->Restart();  // no game yet
    EXPECT_FALSE(sleepSound->IsPlaying());
    EXPECT_EQ(log.size(), 2u);
    gameplay->ShowAsync().Result();
    EXPECT_TRUE(sleepSound->IsPlaying());
    gameplay->HideAsync().Result();
    EXPECT_FALSE(sleepSound->IsPlaying());
    gameplay->ShowAsync().Result();

    StartGame();
    EXPECT_FALSE(sleepSound->IsPlaying());
    gameplay->ShowAsync().Result();  // in play it stays quiet
    EXPECT_FALSE(sleepSound->IsPlaying());
    gameplay->Restart();
    EXPECT_TRUE(sleepSound->IsPlaying());
    gameplay->HideAsync().Result();
    // The level is already in pre-game, so what counts is that a game was once started, not the
    // current state. That is why both followers' logs hold a second restart.
    gameplay->Restart();  // in pre-game, after a game
    EXPECT_TRUE(sleepSound->IsPlaying());
    EXPECT_EQ(std::count(log.begin(), log.end(), "b restart"), 2);
}

TEST_F(BasicGameplayTest, TheForwardingContextAnswersWithTheReferencedGame) {
    auto forwarding = Make("Root")->AddComponent<UserLevelGameplay>();
    testing::Authored fields;
    fields.refs = {{"basicGameplay", &gameplay->Object()}};
    forwarding->Describe(fields);
    authored.bools["enableAutoCalculation"] = false;
    authored.floats["drawingResource"] = 1;
    authored.ints["survivalTime"] = 1;
    authored.refs = {{"mouseDrawing", &drawing->Object()},
                     {"physicalLine", &line->Object()},
                     {"solutionHint", &hint->Object()},
                     {"playerSleepSound", &sleepSound->Object()}};
    // The scope is put together here instead of through the fixture's Initialize, because that
    // would initialise the level directly and the call has to arrive through the forwarding
    // context.
    gameplay->Describe(authored);
    eng::ContainerBuilder builder(nullptr);
    builder.Register<GameEventHandlerManager>().As<IGameEventHandlerManager>();
    builder.Register<PlayerManager>().As<IPlayerManager>();
    builder.RegisterInstance(hints).As<ILevelHintService>();
    builder.RegisterInstance(music).As<IMusicService>();
    builder.RegisterExisting(gameplay);
    scope = builder.Build();

    IMainLevelContext& context = *forwarding;
    int forwardedWins = 0;
    // Subscribed before Initialize, so the forwarded stream must be available by then.
    auto won = context.OnWin().Subscribe([&] { ++forwardedWins; });
    context.Initialize().Result();
    EXPECT_EQ(GetState(), State::PreGame);
    // Compares addresses: the context hands out the level's own timer, not a copy that would have
    // to be kept in step.
    EXPECT_EQ(&context.Timer(), &gameplay->Timer());
    StartGame();
    Run(1.05);
    EXPECT_EQ(forwardedWins, 1);
    EXPECT_EQ(context.Stars().Value(), 2);
    context.Restart();
    EXPECT_EQ(GetState(), State::PreGame);
    EXPECT_EQ(context.Stars().Value(), 0);

    auto broken = Make("Broken")->AddComponent<UserLevelGameplay>();
    EXPECT_THROW(broken->Initialize().Result(), eng::DestroyedError);  // no context referenced: the task fails
}

}  // namespace
}  // namespace lv

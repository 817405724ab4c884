/*
 * Builds the scene that the gameplay tests share and brings its level up. SetUp creates the
 * objects on top of the drawing fixture but leaves the level uninitialised, so that a test can
 * still change the authored fields or add followers. Initialize then describes the level, builds
 * its service scope, subscribes the win and loss counters and runs the level's own initialisation,
 * in that order.
 */
#include "gameplay_fixture.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/tone.h"
#include "engine/render/spline_shape.h"

namespace lv::testing {

void GameplayTest::SetUp() {
    // Comes first because the engine and the drawing capture used below are created by the base
    // fixture.
    DrawingTest::SetUp();
    eng::AudioSettings settings;
    settings.loopback = true;
    audio = &engine->AddModule<eng::Audio>(settings);

    auto lineObject = Make("Line");
    lineObject->AddComponent<eng::Rigidbody>();
    lineObject->AddComponent<eng::EdgeCollider>();
    line = lineObject->AddComponent<PhysicalLine>();
    Authored bridgeFields;
    bridgeFields.refs = {{"mouseDrawing", &drawing->Object()}, {"physicalLine", lineObject.get()}};
    Make("Bridge")->AddComponent<MouseDrawingToPhysicalLine>()->Describe(bridgeFields);

    auto hintObject = Make("Hint");
    hintObject->GetTransform().SetPosition({0, 3});
    hintObject->AddComponent<eng::EdgeCollider>();  // holds a line of 1 until the level bakes the spline into it
    auto shape = hintObject->AddComponent<eng::SplineShape>();
    shape->SetAutoUpdateCollider(false);
    shape->SetOpenEnded(true);
    hint = hintObject->AddComponent<SolutionHint>();
    // Two segments of length 1, listed from the far end to the origin.
    hint->SetPoints({{1, 1}, {1, 0}, {0, 0}});
    hintObject->SetActive(false);

    cat = Make("Cat")->AddComponent<TestCat>();
    // "a" is made before "b", and the tests expect events to be logged in that order.
    follower = AddFollower("a");
    AddFollower("b");

    auto speaker = Make("SleepSound");
    // Kept inactive while it is configured, so that play-on-awake is already off when the object
    // is activated. The clip loops, so IsPlaying doesn't turn false merely because a short sound
    // ran out.
    speaker->SetActive(false);
    sleepSound = speaker->AddComponent<eng::AudioSource>();
    sleepSound->SetPlayOnAwake(false);
    sleepSound->SetLoop(true);
    sleepSound->SetClip(eng::AudioClip::FromOgg(eng::testing::EncodeTone(48000, 1, 4800, 440, 0.5f), "purr", false));
    speaker->SetActive(true);

    gameplay = Make("Level")->AddComponent<BasicGameplay>();
    Frame();  // the bridge follows the capture from its start, before the level initialises
}

eng::Ref<Follower> GameplayTest::AddFollower(const std::string& name) {
    auto made = Make(name)->AddComponent<Follower>();
    made->log = &log;
    made->name = name;
    return made;
}

void GameplayTest::Initialize() {
    // Replaces the whole reference map, so references a test has put there are lost; its numbers
    // and flags are kept.
    authored.refs = {{"mouseDrawing", &drawing->Object()},
                     {"physicalLine", &line->Object()},
                     {"solutionHint", &hint->Object()},
                     {"playerSleepSound", &sleepSound->Object()}};
    gameplay->Describe(authored);
    eng::ContainerBuilder builder(nullptr);
    builder.Register<GameEventHandlerManager>().As<IGameEventHandlerManager>();
    builder.Register<PlayerManager>().As<IPlayerManager>();
    builder.RegisterInstance(hints).As<ILevelHintService>();
    builder.RegisterInstance(music).As<IMusicService>();
    builder.RegisterExisting(gameplay);
    scope = builder.Build();
    subscriptions.push_back(gameplay->OnWin().Subscribe([this] { ++wins; }));
    subscriptions.push_back(gameplay->OnLose().Subscribe([this] { ++losses; }));
    auto initialized = gameplay->Initialize();
    // The level must finish initialising without a single frame being run. The assertion leaves
    // only this function, so the calling test carries on after a failure.
    ASSERT_TRUE(initialized.IsCompleted());
    initialized.Result();
}

}  // namespace lv::testing

/*
 * Drives the music and sound services through a real engine and checks what comes out of the
 * mixer, not just the state of the components. The fixture builds the engine on a virtual clock
 * and a loopback mixer; Initialize then instantiates the audio prefab, injects fake settings into
 * it and runs frames until both services are ready. Tests call a service, pull the mix with Hear
 * and compare it with decoded clips through Likeness, or with silence through Peak. Hearing moves
 * the mixer on, so the order and length of those calls decide which part of a clip is compared.
 */
#include "meta/audio/audio_services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/di/container.h"
#include "engine/di/container_builder.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace lv {
namespace {

constexpr int kRate = 44100;  // the clips' own rate, so that what is heard lines up with their samples

// Hands out references to its own public properties, so a test that sets a value here changes the
// very property the services were given.
class FakeSettings final : public ISettingsService {
public:
    eng::Task<> InitializeAsync() override { return eng::CompletedTask(); }
    eng::ReactiveProperty<bool>& SoundEnabled() override { return sound; }
    eng::ReactiveProperty<bool>& VibrationEnabled() override { return vibration; }
    eng::ReactiveProperty<bool>& MusicEnabled() override { return music; }
    eng::ReactiveProperty<bool> sound{true};
    eng::ReactiveProperty<bool> vibration{true};
    eng::ReactiveProperty<bool> music{true};
};

/// The audio object of the first scene, with its two services initialised against fake settings, heard through
/// a loopback mixer.
class AudioServicesTest : public ::testing::Test {
protected:
    // Borrowed from the engine, as is the audio pointer below: neither may be used after TearDown
    // resets the engine.
    eng::VirtualClock* clock = nullptr;
    std::unique_ptr<eng::Engine> engine;
    eng::Audio* audio = nullptr;
    std::shared_ptr<eng::Scene> scene;
    std::shared_ptr<FakeSettings> settings = std::make_shared<FakeSettings>();
    std::shared_ptr<eng::Container> scope;
    std::shared_ptr<eng::GameObject> root;
    eng::Ref<MusicService> music;
    eng::Ref<SoundService> sounds;

    void SetUp() override {
        auto owned = std::make_unique<eng::VirtualClock>();
        // The raw pointer has to be taken before the move, after which the engine owns the clock
        // and this local is empty.
        clock = owned.get();
        engine = std::make_unique<eng::Engine>(std::move(owned));
        auto& content = engine->AddModule<eng::Content>(eng::Content::FindRoot());
        engine->AddModule<eng::SceneLoader>(*engine);
        eng::AudioSettings mixer;
        // With loopback on, the tests fetch the mix themselves through Render, so playback
        // advances by exact frame counts.
        mixer.loopback = true;
        mixer.loopbackRate = kRate;
        audio = &engine->AddModule<eng::Audio>(mixer);
        audio->RegisterLoader(content);
        // Both sets of component types are registered before Initialize or LoadFromText builds
        // objects that name them.
        eng::RegisterAudioComponents(engine->Components());
        RegisterAudioServiceComponents(engine->Components());
        scene = engine->GetWorld().CreateScene("first");
    }
    void TearDown() override {
        // Objects go first, then the container that was injected into them, and last the engine
        // that holds the modules.
        root.reset();
        scope.reset();
        engine.reset();
    }

    // Kept apart from SetUp so that a test can change the settings first and see the services
    // start from them. It needs the scene and the registrations made there.
    void Initialize() {
        root = engine->GetModule<eng::SceneLoader>().Instantiate("audio/audio_services", *scene);
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(settings).As<ISettingsService>();
        scope = builder.Build();
        // The services take their settings from the scope, so injection comes before
        // InitializeAsync.
        scope->InjectHierarchy(*root);
        music = root->Find("Music")->GetComponent<MusicService>();
        sounds = root->Find("Sounds")->GetComponent<SoundService>();
        auto musicReady = music->InitializeAsync();
        auto soundsReady = sounds->InitializeAsync();
        // Initialisation may need frames to finish. This runs at most 10 of them, about 0.17 s of
        // virtual time, and stops as soon as both tasks are complete.
        for (int i = 0; i < 10 && !(musicReady.IsCompleted() && soundsReady.IsCompleted()); ++i) {
            clock->Advance(1.0 / 60);
            engine->RunFrame();
        }
        ASSERT_TRUE(musicReady.IsCompleted() && soundsReady.IsCompleted());
        musicReady.Result();
        soundsReady.Result();
    }
    eng::AudioSource& MusicSource() { return *root->Find("Music")->GetComponent<eng::AudioSource>(); }

    /// The left channel of the next `frames` frames heard.
    std::vector<double> Hear(int frames) {
        // Each call continues where the last one ended, which is why some tests call Hear and drop
        // the result: it skips time.
        auto mixed = audio->Render(frames);
        std::vector<double> left;
        // The mix is interleaved left, right, so a step of two keeps the left samples.
        for (size_t i = 0; i < mixed.size(); i += 2) {
            left.push_back(static_cast<double>(mixed[i]));
        }
        return left;
    }
    static double Peak(const std::vector<double>& heard) {
        double peak = 0;
        for (double x : heard) {
            peak = std::max(peak, std::abs(x));
        }
        return peak;
    }
    /// The clip's left channel, decoded whole from its file.
    std::shared_ptr<eng::AudioClip> Decoded(const std::string& key) {
        // The key serves as path and as clip name: "audio/sfx/click" reads audio/sfx/click.ogg
        // under the content root.
        return eng::AudioClip::FromFile(eng::Content::FindRoot() / (key + ".ogg"), key, 1e9);
    }
    /// How closely what was heard matches the clip from `offset` frames on (1 is the same sound), at the best
    /// lag of a few frames.
    static double Likeness(const std::vector<double>& heard, const eng::AudioClip& clip, int64_t offset) {
        // Normalised correlation, so volume drops out: if the heard samples are half of x, dot is
        // 0.5 S, a is 0.25 S and b is S, which gives 0.5 S / sqrt(0.25 S * S) = 1. Starting from 0
        // means that silence, or a match with reversed sign, yields 0.
        double best = 0;
        for (int64_t lag = -8; lag <= 8; ++lag) {
            double dot = 0, a = 0, b = 0;
            for (size_t i = 0; i < heard.size(); ++i) {
                int64_t frame = offset + lag + static_cast<int64_t>(i);
                // Frames outside the clip are left out of all three sums, so a clip shorter than
                // what was heard can still score 1. With offset 0 and lag -8 the first eight heard
                // samples are skipped.
                if (frame < 0 || frame >= clip.Frames()) {
                    continue;
                }
                // The index frame * Channels() is the first sample of that frame, the left channel
                // in a stereo clip and the sole one in mono.
                double x = clip.Samples()[static_cast<size_t>(frame * clip.Channels())];
                dot += heard[i] * x;
                a += heard[i] * heard[i];
                b += x * x;
            }
            if (a > 0 && b > 0) {
                best = std::max(best, dot / std::sqrt(a * b));
            }
        }
        return best;
    }
};

TEST_F(AudioServicesTest, MusicStartsWithTheFirstLevelAndChangesOnlyWithTheMusicType) {
    Initialize();
    EXPECT_FALSE(MusicSource().IsPlaying());
    EXPECT_EQ(Peak(Hear(kRate / 10)), 0.0) << "music before any level";

    auto normal = Decoded("audio/music/normal");
    auto space = Decoded("audio/music/space");
    music->SetMusicType(LevelMusicType::Normal);
    EXPECT_TRUE(MusicSource().IsPlaying());
    EXPECT_EQ(MusicSource().Clip()->Name(), "audio/music/normal");
    EXPECT_GT(Likeness(Hear(4096), *normal, 0), 0.95);
    // Together with the 4096 frames just heard this makes 44100, so the tune now stands exactly at
    // frame kRate.
    Hear(kRate - 4096);

    // A second level of the same type goes on with the tune where it is.
    music->SetMusicType(LevelMusicType::Normal);
    auto heard = Hear(4096);
    EXPECT_GT(Likeness(heard, *normal, kRate), 0.95);
    // A low score against the opening rules out a restart, which the check above alone would not
    // do if the tune repeated itself.
    EXPECT_LT(Likeness(heard, *normal, 0), 0.5);

    music->SetMusicType(LevelMusicType::Space);
    EXPECT_EQ(MusicSource().Clip()->Name(), "audio/music/space");
    EXPECT_GT(Likeness(Hear(4096), *space, 0), 0.95);
    EXPECT_TRUE(MusicSource().Loop());
}

TEST_F(AudioServicesTest, EachSoundTypePlaysItsClipAndUnknownTypesTheClick) {
    Initialize();
    // Keys are plain integers cast to SoundType below, so values that should fall back to the
    // click can be listed too.
    const std::map<int, std::string> expected{
        {0, "click"}, {1, "click"}, {2, "toggle"}, {3, "win"}, {4, "lose"}, {5, "error"}, {6, "purchase"}, {8, "click"},
    };
    std::map<std::string, std::shared_ptr<eng::AudioClip>> clips;
    for (const char* name :
         {"click", "toggle", "win", "lose", "error", "purchase", "cat-cry-1", "cat-cry-2", "cat-cry-3"}) {
        clips[name] = Decoded(std::string("audio/sfx/") + name);
    }
    // Names the clip that scores highest against its own beginning. A best score of 0.95 or less
    // counts as no match, so overlapping or distorted sounds are not credited to a clip.
    auto closest = [&](const std::vector<double>& heard) {
        std::string best;
        double likeness = 0;
        for (auto& [name, clip] : clips) {
            double value = Likeness(heard, *clip, 0);
            if (value > likeness) {
                likeness = value;
                best = name;
            }
        }
        return likeness > 0.95 ? best : "nothing clear";
    };
    for (auto& [type, name] : expected) {
        sounds->PlayOneShortSound(static_cast<SoundType>(type));
        EXPECT_EQ(closest(Hear(2048)), name) << "sound type " << type;
        Hear(kRate * 3);  // let it end
    }
    std::set<std::string> cries;
    // Were the three cries equally likely and drawn independently, twelve equal draws in a row
    // would have a chance of 1 in 3^11, or 1 in 177147.
    for (int i = 0; i < 12; ++i) {
        sounds->PlayOneShortSound(SoundType::PlayerDieSounds);
        auto cry = closest(Hear(2048));
        // With a start position of 0, rfind tests for a prefix: it returns 0 on a match and npos
        // otherwise.
        EXPECT_EQ(cry.rfind("cat-cry-", 0), 0u) << cry;
        cries.insert(cry);
        Hear(kRate * 2);
    }
    EXPECT_GE(cries.size(), 2u) << "the cry is picked at random";

    // Short sounds overlap one another.
    sounds->PlayOneShortSound(SoundType::WinSound);
    // Nothing is rendered between the two calls, so the first sound cannot have ended when the
    // voices are counted.
    sounds->PlayOneShortSound(SoundType::ClickButtonClip);
    EXPECT_EQ(audio->VoiceCount(), 2);
}

TEST_F(AudioServicesTest, SettingsSilenceTheirOwnMixerGroup) {
    // Set before Initialize, so the service must apply the value it finds at the start and not
    // just later changes.
    settings->music.SetValue(false);
    Initialize();
    float decibels = 0;
    ASSERT_TRUE(audio->GetFloat("Music", decibels));
    EXPECT_EQ(decibels, -80.f);
    ASSERT_TRUE(audio->GetFloat("Sounds", decibels));
    EXPECT_EQ(decibels, 0.f);

    music->SetMusicType(LevelMusicType::Normal);
    Hear(2048);  // a change of gain settles
    // A plain gain of -80 dB is a factor of 10^(-80/20) = 0.0001 and would leave a faint signal;
    // the check asks for exact zero, so the mixer has to treat this level as silence.
    EXPECT_EQ(Peak(Hear(kRate / 5)), 0.0) << "music while it is off";
    settings->music.SetValue(true);
    Hear(2048);
    EXPECT_GT(Peak(Hear(kRate / 5)), 0.05) << "music once it is on";

    settings->sound.SetValue(false);
    ASSERT_TRUE(audio->GetFloat("Sounds", decibels));
    EXPECT_EQ(decibels, -80.f);
    // Music has been playing since it was switched on; it must be off here, or it would show up in
    // the peak meant for the click.
    settings->music.SetValue(false);
    sounds->PlayOneShortSound(SoundType::ClickButtonClip);
    Hear(256);
    EXPECT_EQ(Peak(Hear(kRate / 10)), 0.0) << "a click while sounds are off";
    settings->sound.SetValue(true);
    sounds->PlayOneShortSound(SoundType::WinSound);
    Hear(256);
    EXPECT_GT(Peak(Hear(kRate / 10)), 0.05) << "a sound once sounds are on";
}

TEST_F(AudioServicesTest, SceneSoundComponentsRaiseRandomiseAndStopThePitch) {
    // "A" carries the random pitch, the rising pitch and the stop; "B" lacks usePitch; "C" has its
    // range the wrong way round. An audioSource of "." finds the source on the same object.
    auto text = R"({"objects": [
        {"name": "A", "components": [{"type": "AudioSource", "clip": "audio/sfx/click", "playOnAwake": false},
                                     {"type": "RandomValueAudioPitch", "minValue": 0.8, "maxValue": 1.2},
                                     {"type": "PlaySound", "audioSource": ".", "usePitch": true},
                                     {"type": "SleepCatSound", "audioSource": "."}]},
        {"name": "B", "components": [{"type": "AudioSource", "clip": "audio/sfx/click", "playOnAwake": false},
                                     {"type": "PlaySound", "audioSource": "."}]},
        {"name": "C", "components": [{"type": "AudioSource", "playOnAwake": false},
                                     {"type": "RandomValueAudioPitch", "minValue": 1.3, "maxValue": 1.1}]}
    ]})";
    auto loaded = engine->GetModule<eng::SceneLoader>().LoadFromText("sounds", text);
    auto a = loaded->Find("A");
    auto& source = *a->GetComponent<eng::AudioSource>();
    float start = source.Pitch();
    EXPECT_GE(start, 0.8f);
    EXPECT_LE(start, 1.2f);
    // "B" shows that an untouched source stays at 1, so another value here means the random
    // component has set the pitch.
    EXPECT_NE(start, 1.f);
    for (int i = 0; i < 3; ++i) {
        a->GetComponent<PlaySound>()->PlayOneSound();
        EXPECT_TRUE(source.IsPlaying());
    }
    // Three plays raise the pitch by 0.09 in all, 0.03 a play on average: a start of 0.95 ends
    // near 1.04. The tolerance absorbs float rounding.
    EXPECT_NEAR(source.Pitch(), start + 0.09f, 1e-5f);
    a->GetComponent<SleepCatSound>()->StopSound();
    EXPECT_FALSE(source.IsPlaying());

    auto b = loaded->Find("B");
    b->GetComponent<PlaySound>()->PlayOneSound();
    EXPECT_EQ(b->GetComponent<eng::AudioSource>()->Pitch(), 1.f) << "no rise without usePitch";
    EXPECT_EQ(loaded->Find("C")->GetComponent<eng::AudioSource>()->Pitch(), 1.3f) << "a minimum above the maximum";
}

}  // namespace
}  // namespace lv

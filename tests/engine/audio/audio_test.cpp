/*
 * Plays generated tones through the audio module and judges the result by the samples it renders.
 * The fixture builds an engine around a virtual clock, and a test must call Start before it
 * touches `audio` or `scene`. With loopback settings a Render call pulls the next stretch of mixed
 * samples, so playback advances by the frames rendered; levels are then compared through Peak and
 * Rms, mostly as ratios to a reference from the same run. One test names a device that doesn't
 * exist and checks the silent mode instead.
 */
#include "engine/audio/audio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/content/content.h"
#include "engine/runtime/engine.h"
#include "tone.h"

namespace eng {
namespace {

using testing::EncodeTone;
using testing::Peak;
using testing::Rms;

// Used for both the tones and the loopback output, so at normal pitch a clip of n frames is played
// through by rendering n frames.
constexpr int kRate = 48000;

class AudioTest : public ::testing::Test {
protected:
    VirtualClock* clock = nullptr;
    std::unique_ptr<Engine> engine;
    Audio* audio = nullptr;
    std::shared_ptr<Scene> scene;

    void Start(AudioSettings settings) {
        auto owned = std::make_unique<VirtualClock>();
        clock = owned.get();
        engine = std::make_unique<Engine>(std::move(owned));
        audio = &engine->AddModule<Audio>(std::move(settings));
        scene = engine->GetWorld().CreateScene("test");
    }
    static AudioSettings Loopback() {
        AudioSettings settings;
        settings.loopback = true;
        settings.loopbackRate = kRate;
        return settings;
    }
    Ref<AudioSource> MakeSource(std::shared_ptr<AudioClip> clip, bool loop, AudioGroup group = AudioGroup::Sounds) {
        auto object = engine->GetWorld().CreateObject("Speaker", *scene);
        // The object is inactive while the source is set up, so waking finds the clip in place and
        // play on awake already off; sound then waits for an explicit Play.
        object->SetActive(false);
        auto source = object->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(std::move(clip));
        source->SetLoop(loop);
        source->SetGroup(group);
        object->SetActive(true);
        return source;
    }
    /// The loudest sample of the next 0.1 s, once a change of gain has settled.
    float Loudness() {
        // Drops 2048 frames, about 43 ms, so that a fade still under way is not measured. The 4800
        // frames after them hold 48 periods of the 480 Hz tone.
        audio->Render(2048);
        return Peak(audio->Render(kRate / 10));
    }
    void Frame() {
        clock->Advance(1.0 / 60);
        engine->RunFrame();
    }
};

std::shared_ptr<AudioClip> Tone(double seconds, bool stream = false) {
    // At 480 Hz a period is exactly 100 frames, so a clip of 0.1 s holds 48 whole periods and
    // loops without a jump in phase.
    return AudioClip::FromOgg(EncodeTone(kRate, 1, static_cast<int>(seconds * kRate), 480, 0.5f), "tone", stream);
}

TEST_F(AudioTest, GroupsAndSourceVolumesScaleWhatIsHeard) {
    Start(Loopback());
    ASSERT_FALSE(audio->IsSilent());
    auto source = MakeSource(Tone(1), true);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    float full = Loudness();
    EXPECT_GT(full, 0.2f);

    struct Case {
        float soundsDecibels;
        float musicDecibels;
        float sourceVolume;
        float expected;  // relative to full volume
    };
    // -6.0206 dB is a factor of 10^(-6.0206/20) = 0.5, and with a source volume of 0.5 the product
    // is 0.25. -80 dB counts as silence, while the music level must not touch a source in Sounds.
    // The last row puts everything back to full, which the checks after the loop rely on.
    const Case cases[] = {
        {-80, 0, 1, 0}, {0, -80, 1, 1}, {-6.0206f, 0, 1, 0.5f}, {0, 0, 0.5f, 0.5f}, {-6.0206f, 0, 0.5f, 0.25f},
        {0, 0, 1, 1},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(audio->SetFloat("Sounds", c.soundsDecibels));
        ASSERT_TRUE(audio->SetFloat("Music", c.musicDecibels));
        source->SetVolume(c.sourceVolume);
        float heard = Loudness() / full;
        EXPECT_NEAR(heard, c.expected, c.expected == 0 ? 1e-6f : 0.03f)
            << c.soundsDecibels << " dB, music " << c.musicDecibels << " dB, volume " << c.sourceVolume;
    }
    float decibels = 1;
    EXPECT_TRUE(audio->GetFloat("Sounds", decibels));
    EXPECT_EQ(decibels, 0.f);
    EXPECT_FALSE(audio->SetFloat("Master", 0));

    audio->SetGroupVolume(AudioGroup::Sounds, 0.5f);
    EXPECT_NEAR(Loudness() / full, 0.5f, 0.03f);
    EXPECT_TRUE(audio->GetFloat("Sounds", decibels));
    EXPECT_NEAR(decibels, -6.0206f, 1e-3f);

    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Loudness(), 0.f);
    source->UnPause();
    // The Sounds group is still at 0.5, hence half the bound used for `full`.
    EXPECT_GT(Loudness(), 0.1f);
    source->Stop();
    EXPECT_EQ(Loudness(), 0.f);
}

TEST_F(AudioTest, ClipsEndOneShotsOverlapAndDisablingStopsEverything) {
    Start(Loopback());
    auto clip = Tone(0.1);
    EXPECT_EQ(clip->Frames(), kRate / 10);
    EXPECT_FALSE(clip->IsStreamed());

    auto object = engine->GetWorld().CreateObject("Speaker", *scene);
    object->SetActive(false);
    auto source = object->AddComponent<AudioSource>();
    source->SetClip(clip);
    object->SetActive(true);  // plays on awake
    EXPECT_TRUE(source->IsPlaying());
    // 0.2 s is twice the clip, so it runs out within this call, and its voice is released without
    // running a frame of the engine.
    audio->Render(kRate / 5);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio->VoiceCount(), 0);

    source->PlayOneShot(clip, 0.5f);
    // Plays 2400 of the clip's 4800 frames, so this one-shot is still sounding when the next two
    // join. As 2400 frames are 24 whole periods, the tones add up in phase instead of cancelling.
    float one = Peak(audio->Render(kRate / 20));
    source->PlayOneShot(clip, 0.5f);
    source->PlayOneShot(clip, 0.5f);
    EXPECT_EQ(audio->VoiceCount(), 3);
    EXPECT_FALSE(source->IsPlaying());  // one-shots are not the clip
    EXPECT_GT(Peak(audio->Render(kRate / 40)), one * 1.5f);

    // A looping clip doesn't end by itself, so a voice count of 0 has to come from the
    // deactivation.
    source->SetLoop(true);
    source->Play();
    object->SetActive(false);
    EXPECT_EQ(audio->VoiceCount(), 0);
    EXPECT_EQ(Peak(audio->Render(kRate / 20)), 0.f);
}

TEST_F(AudioTest, StreamedMusicLoopsWithoutAGap) {
    auto root = std::filesystem::path(::testing::TempDir()) / "lunavessa-audio-streamed";
    std::filesystem::create_directories(root / "audio");
    {
        auto bytes = EncodeTone(kRate, 2, kRate / 2, 480, 0.5f);
        std::ofstream(root / "audio" / "theme.ogg", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::ofstream(root / "audio" / "broken.ogg") << "not a sound";
    }
    auto settings = Loopback();
    // The clip lasts 0.5 s, above this limit, so it is streamed.
    settings.streamAboveSeconds = 0.25;
    settings.streamBufferFrames = 1024;  // the clip is twelve times what is queued
    settings.streamBufferCount = 2;
    Start(settings);
    auto& content = engine->AddModule<Content>(root);
    audio->RegisterLoader(content);
    auto clip = content.Load<AudioClip>("audio/theme");
    ASSERT_TRUE(clip->IsStreamed());
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frames(), kRate / 2);
    try {
        (void)content.Load<AudioClip>("audio/broken");
        ADD_FAILURE() << "a broken file loaded";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("audio/broken"), std::string::npos);
    }

    auto source = MakeSource(clip, true, AudioGroup::Music);
    source->Play();
    auto heard = audio->Render(kRate * 2);  // four times through
    const size_t window = 2 * kRate / 200;  // 5 ms, stereo
    // An eighth of 2 s is 0.25 s, half of the first pass, so the reference holds no loop seam.
    float reference = Rms(heard, 0, heard.size() / 8);
    EXPECT_GT(reference, 0.2f);
    for (size_t first = 0; first + window <= heard.size(); first += window) {
        float rms = Rms(heard, first, first + window);
        // RMS follows the square root of the energy, and 0.8 squared is 0.64, so a window fails
        // once about 36% of it, 1.8 ms, is silent. Dividing `first` by 2 turns stereo samples into
        // frames for the message.
        ASSERT_GT(rms, reference * 0.8f) << "quiet at " << static_cast<double>(first / 2) / kRate << " s";
        ASSERT_LT(rms, reference * 1.2f) << "loud at " << static_cast<double>(first / 2) / kRate << " s";
    }
    EXPECT_TRUE(source->IsPlaying());

    source->SetLoop(false);
    audio->Render(kRate * 3 / 4);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio->VoiceCount(), 0);
    std::filesystem::remove_all(root);
}

TEST_F(AudioTest, WithoutADeviceEverythingWorksInSilence) {
    AudioSettings settings;
    settings.device = "No such sound device";
    Start(settings);
    EXPECT_TRUE(audio->IsSilent());
    auto clip = Tone(0.1);
    auto source = MakeSource(clip, true);
    source->Play();
    source->PlayOneShot(clip);
    source->SetVolume(0.3f);
    source->SetPitch(1.5f);
    source->Pause();
    source->UnPause();
    // Nothing plays without a device, so this stays false after Play and UnPause, yet the group
    // levels below are still kept.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(audio->SetFloat("Music", -80));
    float decibels = 0;
    EXPECT_TRUE(audio->GetFloat("Music", decibels));
    EXPECT_EQ(decibels, -80.f);
    EXPECT_TRUE(audio->Render(1024).empty());
    Frame();
    source->Stop();
    EXPECT_EQ(audio->VoiceCount(), 0);
    EXPECT_EQ(engine->ErrorCount(), 0);
}

// The scale has hard ends: 0 dB and above give 1, -80 dB gives exactly 0, and volume 0 gives -80
// rather than minus infinity. In between, 20 dB is a factor of ten.
TEST(AudioDecibelsTest, ConvertBothWays) {
    EXPECT_EQ(Audio::DecibelsToVolume(0), 1.f);
    EXPECT_EQ(Audio::DecibelsToVolume(-80), 0.f);
    EXPECT_EQ(Audio::DecibelsToVolume(12), 1.f);
    EXPECT_NEAR(Audio::DecibelsToVolume(-20), 0.1f, 1e-6f);
    EXPECT_EQ(Audio::VolumeToDecibels(0), -80.f);
    EXPECT_NEAR(Audio::VolumeToDecibels(0.1f), -20.f, 1e-4f);
}

}  // namespace
}  // namespace eng

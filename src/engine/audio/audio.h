#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/runtime/engine.h"
#include "engine/scene/fields.h"

namespace eng {

class Content;

/// The mixer groups. Every source plays in one; the group's volume scales all of them.
enum class AudioGroup { Sounds, Music };

template <>
struct EnumNames<AudioGroup> {
    static constexpr std::array values{std::pair{AudioGroup::Sounds, "Sounds"}, std::pair{AudioGroup::Music, "Music"}};
};

struct AudioSettings {
    /// The output device by name; empty for the system's default.
    std::string device;
    /// Render into memory through `Render` instead of a device, at this many frames a second (tests listen so).
    bool loopback = false;
    int loopbackRate = 48000;
    /// Clips loaded through `Content` that play longer than this are streamed.
    double streamAboveSeconds = AudioClip::kStreamAboveSeconds;
    /// The queue of a streamed clip: this many buffers of so many frames each.
    int streamBufferFrames = 8192;
    int streamBufferCount = 4;
    /// The most sounds at once; a sound beyond them is not played.
    int maxVoices = 48;
};

/// Sound output with the two mixer groups "Sounds" and "Music". Without a sound device (none present, or it
/// cannot be opened) the game plays on in silence: everything works and nothing is heard. Sources play
/// unpositioned: the game is flat. Streams are refilled at the end of each frame.
class Audio final : public EngineModule {
public:
    explicit Audio(AudioSettings settings = {});
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    ~Audio() override;

    /// True when nothing can be heard: there is no device.
    [[nodiscard]] bool IsSilent() const { return _device == nullptr; }
    [[nodiscard]] const AudioSettings& Settings() const { return _settings; }

    /// Lets `content` load clips from ".ogg" files.
    void RegisterLoader(Content& content) const;

    /// A group's volume, linear from 0 (silent) to 1 (as recorded).
    void SetGroupVolume(AudioGroup group, float volume);
    [[nodiscard]] float GroupVolume(AudioGroup group) const;
    /// The mixer's exposed volume parameters, "Music" and "Sounds", in decibels: 0 is full volume, -80 and below
    /// silence; above 0 counts as 0. False for an unknown name.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;
    static float DecibelsToVolume(float decibels);
    static float VolumeToDecibels(float volume);

    /// With `loopback`: mixes the next `frames` frames of what is playing, stereo interleaved floats, refilling
    /// streams as it goes. Empty otherwise.
    std::vector<float> Render(int frames);
    [[nodiscard]] int SampleRate() const { return _settings.loopback ? _settings.loopbackRate : 0; }

    /// Sounds playing or paused right now.
    [[nodiscard]] int VoiceCount() const;

    void EndFrame(Engine& engine) override;
    void Shutdown(Engine& engine) override;

    /// One sound being played, as a source holds it. Stale handles do nothing.
    struct Voice {
        uint32_t index = UINT32_MAX;
        uint32_t generation = 0;
        [[nodiscard]] bool IsSet() const { return index != UINT32_MAX; }
    };
    /// Starts `clip` at `volume` (before the group's) and `pitch`; an unset voice when nothing can play.
    Voice Play(const std::shared_ptr<AudioClip>& clip, AudioGroup group, float volume, float pitch, bool loop);
    void Stop(Voice& voice);
    void SetPaused(Voice voice, bool paused);
    [[nodiscard]] bool IsPlaying(Voice voice) const;
    void SetVolume(Voice voice, float volume);
    void SetPitch(Voice voice, float pitch);
    void SetLoop(Voice voice, bool loop);
    void SetGroup(Voice voice, AudioGroup group);

private:
    struct Channel;
    struct Buffers;
    void Bind() const;
    Channel* Find(Voice voice) const;
    void Release(Channel& channel);
    void ApplyGain(Channel& channel) const;
    void Service();
    bool Refill(Channel& channel, unsigned buffer);
    unsigned BufferFor(const std::shared_ptr<AudioClip>& clip);
    void SweepBuffers();

    AudioSettings _settings;
    void* _device = nullptr;   // ALCdevice
    void* _context = nullptr;  // ALCcontext
    std::array<float, 2> _groupVolume{1, 1};
    std::array<float, 2> _groupDecibels{0, 0};
    std::vector<std::unique_ptr<Channel>> _channels;
    std::unique_ptr<Buffers> _buffers;
    std::vector<int16_t> _scratch;
    uint64_t _frames = 0;
};

}  // namespace eng

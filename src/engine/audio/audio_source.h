#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"

namespace eng {

/// Plays a clip in a mixer group: the main clip through `Play`, and any number of overlapping one-shots through
/// `PlayOneShot`. With `playOnAwake` it plays when it becomes enabled; it stops when disabled or destroyed, one-
/// shots included. Without the `Audio` module or a sound device every call works and nothing is heard.
class AudioSource final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Add("clip", _clip);
        fields.Add("group", _group);
        fields.Add("volume", _volume);
        fields.Add("pitch", _pitch);
        fields.Add("loop", _loop);
        fields.Add("playOnAwake", _playOnAwake);
    }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Plays the clip from its start (again, when it plays already).
    void Play();
    /// Stops the clip and the one-shots.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `clip` once over whatever plays, at `volumeScale` times this source's volume.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);
    /// The clip plays (not paused, not ended). One-shots do not count.
    [[nodiscard]] bool IsPlaying() const;

    [[nodiscard]] const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    /// A new clip stops the one playing.
    void SetClip(std::shared_ptr<AudioClip> clip);
    [[nodiscard]] AudioGroup Group() const { return _group; }
    void SetGroup(AudioGroup group);
    [[nodiscard]] float Volume() const { return _volume; }
    void SetVolume(float volume);
    [[nodiscard]] float Pitch() const { return _pitch; }
    void SetPitch(float pitch);
    [[nodiscard]] bool Loop() const { return _loop; }
    void SetLoop(bool loop);
    [[nodiscard]] bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { _playOnAwake = playOnAwake; }

private:
    struct OneShot {
        Audio::Voice voice;
        float scale = 1;
    };
    Audio* Mixer();
    void Forget();

    std::shared_ptr<AudioClip> _clip;
    AudioGroup _group = AudioGroup::Sounds;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _playOnAwake = true;

    Audio* _audio = nullptr;
    bool _audioLooked = false;
    Audio::Voice _voice;
    std::vector<OneShot> _oneShots;
};

/// Registers the audio components for scene files.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace eng

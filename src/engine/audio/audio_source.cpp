/*
 * Drives one main voice and a list of one-shot voices in the `Audio` module. `Play` and
 * `PlayOneShot` look the module up through `Mixer`; the other calls read `_audio` directly and
 * leave the mixer alone while it is null. A setting changed before the first sound is therefore
 * just stored, and reaches the mixer as an argument of the next `Play`. After that, setters also
 * update the voices already started.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace eng {

// Searches once and remembers the answer, null included: a module added after the first call is
// not noticed by this source.
Audio* AudioSource::Mixer() {
    if (!_audioLooked) {
        _audioLooked = true;
        _audio = GetEngine().FindModule<Audio>();
    }
    return _audio;
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip != nullptr) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Play() {
    auto* audio = Mixer();
    if (audio == nullptr) {
        return;
    }
    // The old voice goes first, since overwriting its handle would leave it playing with nothing
    // here to stop it.
    audio->Stop(_voice);
    _voice = audio->Play(_clip, _group, _volume, _pitch, _loop);
}

void AudioSource::Stop() {
    auto* audio = _audio;  // nothing plays before the mixer was looked up
    if (audio == nullptr) {
        return;
    }
    audio->Stop(_voice);
    for (auto& shot : _oneShots) {
        audio->Stop(shot.voice);
    }
    _oneShots.clear();
}

void AudioSource::Pause() {
    if (auto* audio = _audio) {
        audio->SetPaused(_voice, true);
    }
}

void AudioSource::UnPause() {
    if (auto* audio = _audio) {
        audio->SetPaused(_voice, false);
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    auto* audio = Mixer();
    if (audio == nullptr || clip == nullptr) {
        return;
    }
    // Drops ended shots so that the list does not grow with each call. `Forget` uses `_audio`
    // unchecked, so it has to follow the null test.
    Forget();
    auto voice = audio->Play(clip, _group, _volume * volumeScale, _pitch, false);
    if (voice.IsSet()) {
        _oneShots.push_back({voice, volumeScale});
    }
}

void AudioSource::Forget() {
    std::erase_if(_oneShots, [this](const OneShot& shot) { return !_audio->IsPlaying(shot.voice); });
}

bool AudioSource::IsPlaying() const {
    return _audio != nullptr && _audio->IsPlaying(_voice);
}

// Setting the same clip again leaves it playing; a different one is stored but not started.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) {
        return;
    }
    if (auto* audio = _audio) {
        audio->Stop(_voice);
    }
    _clip = std::move(clip);
}

void AudioSource::SetGroup(AudioGroup group) {
    if (group == _group) {
        return;
    }
    _group = group;
    if (auto* audio = _audio) {
        audio->SetGroup(_voice, _group);
        for (auto& shot : _oneShots) {
            audio->SetGroup(shot.voice, _group);
        }
    }
}

void AudioSource::SetVolume(float volume) {
    _volume = std::max(0.f, volume);
    if (auto* audio = _audio) {
        audio->SetVolume(_voice, _volume);
        for (auto& shot : _oneShots) {
            audio->SetVolume(shot.voice, _volume * shot.scale);
        }
    }
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    if (auto* audio = _audio) {
        audio->SetPitch(_voice, _pitch);
        for (auto& shot : _oneShots) {
            audio->SetPitch(shot.voice, _pitch);
        }
    }
}

void AudioSource::SetLoop(bool loop) {
    _loop = loop;
    if (auto* audio = _audio) {
        audio->SetLoop(_voice, _loop);
    }
}

void RegisterAudioComponents(ComponentRegistry& registry) {
    registry.Register<AudioSource>("AudioSource");
}

}  // namespace eng

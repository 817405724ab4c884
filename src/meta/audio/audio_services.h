#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/asset.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/ref.h"
#include "meta/audio/music_service.h"
#include "meta/audio/sound_service.h"
#include "meta/settings/settings_service.h"

namespace lv {

/// The tunes, one per level music type: a record asset naming two clips.
class MusicCollection {
public:
    void Describe(eng::Fields& fields) {
        fields.Add("normalMusic", _normalMusic);
        fields.Add("spaceMusic", _spaceMusic);
    }
    /// The space tune for `Space`, the normal one for anything else.
    [[nodiscard]] const std::shared_ptr<eng::AudioClip>& GetByType(LevelMusicType musicType) const {
        return musicType == LevelMusicType::Space ? _spaceMusic : _normalMusic;
    }

private:
    std::shared_ptr<eng::AudioClip> _normalMusic;
    std::shared_ptr<eng::AudioClip> _spaceMusic;
};

/// The short sounds, one per sound type, and the cat's cries: a record asset.
class SoundCollection {
public:
    void Describe(eng::Fields& fields) {
        fields.Add("clickButtonClip", _clickButtonClip);
        fields.Add("clickToggleClip", _clickToggleClip);
        fields.Add("winSound", _winSound);
        fields.Add("loseSound", _loseSound);
        fields.Add("errorSound", _errorSound);
        fields.Add("completedPurchaseSound", _completedPurchaseSound);
        fields.Add("playerDieSounds", _playerDieSounds);
    }
    /// The clip of that type; a cry picked at random among the cat's for `PlayerDieSounds`; the button click for a
    /// value that names no sound.
    [[nodiscard]] std::shared_ptr<eng::AudioClip> GetByType(SoundType soundType, eng::Random& random) const;

private:
    std::shared_ptr<eng::AudioClip> _clickButtonClip;
    std::shared_ptr<eng::AudioClip> _clickToggleClip;
    std::shared_ptr<eng::AudioClip> _winSound;
    std::shared_ptr<eng::AudioClip> _loseSound;
    std::shared_ptr<eng::AudioClip> _errorSound;
    std::shared_ptr<eng::AudioClip> _completedPurchaseSound;
    std::vector<std::shared_ptr<eng::AudioClip>> _playerDieSounds;
};

/// Plays the level music on its audio source, in the mixer's "Music" group, which is silenced while the music
/// setting is off. A component of the first scene, living as long as the game.
class MusicService final : public eng::Component, public IMusicService {
public:
    void Describe(eng::Fields& fields) override {
        fields.Add("musicCollectionAsset", _musicCollectionAsset);
        fields.Add("audioSource", _audioSource);
    }
    void Inject(eng::Injector& injector) override;

    eng::Task<> InitializeAsync() override;
    void SetMusicType(LevelMusicType levelMusicType) override;

private:
    eng::Inject<ISettingsService> _settingsService;
    eng::ContentRef _musicCollectionAsset;
    eng::Ref<eng::AudioSource> _audioSource;
    std::shared_ptr<MusicCollection> _musicCollection;
    int _levelMusicType = 0;  // none yet
};

/// Plays short sounds over each other on its audio source, in the mixer's "Sounds" group, which is silenced while
/// the sound setting is off. A component of the first scene, living as long as the game.
class SoundService final : public eng::Component, public ISoundService {
public:
    void Describe(eng::Fields& fields) override {
        fields.Add("soundCollectionAsset", _soundCollectionAsset);
        fields.Add("audioSource", _audioSource);
    }
    void Inject(eng::Injector& injector) override;

    eng::Task<> InitializeAsync() override;
    void PlayOneShortSound(SoundType sound) override;

private:
    eng::Inject<ISettingsService> _settingsService;
    eng::ContentRef _soundCollectionAsset;
    eng::Ref<eng::AudioSource> _audioSource;
    std::shared_ptr<SoundCollection> _soundCollection;
};

/// Plays its audio source when scene content asks, each time a little higher when `usePitch` is set.
class PlaySound final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override {
        fields.Add("audioSource", _audioSource);
        fields.Add("usePitch", _usePitch);
        fields.Add("plusPitchValue", _plusPitchValue);
    }
    void PlayOneSound();

private:
    eng::Ref<eng::AudioSource> _audioSource;
    bool _usePitch = false;
    float _plusPitchValue = 0.03f;
};

/// Gives its object's audio source a random pitch between the two values when the object is created.
class RandomValueAudioPitch final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override {
        fields.Add("minValue", _minValue);
        fields.Add("maxValue", _maxValue);
    }
    void Awake() override;

private:
    float _minValue = 1;
    float _maxValue = 1;
};

/// Lets scene content stop a sleeping cat's snore.
class SleepCatSound final : public eng::Component {
public:
    void Describe(eng::Fields& fields) override { fields.Add("audioSource", _audioSource); }
    void StopSound();

private:
    eng::Ref<eng::AudioSource> _audioSource;
};

/// Registers the music and sound components for scene files.
void RegisterAudioServiceComponents(eng::ComponentRegistry& registry);

}  // namespace lv

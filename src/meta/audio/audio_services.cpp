/*
 * Ties the music and sound settings to mixer volumes and plays clips picked from loaded
 * collections. Each service first subscribes to its setting and then awaits its collection;
 * SetMusicType and PlayOneShortSound use that collection unchecked, so InitializeAsync must have
 * finished before either is called. The small components at the end act directly on an audio
 * source and need no initialization.
 */
#include "meta/audio/audio_services.h"

#include "engine/audio/audio.h"
#include "engine/content/content.h"
#include "engine/content/scene_loader.h"
#include "engine/di/container.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"

namespace lv {
namespace {

constexpr float kOn = 0;     // decibels
constexpr float kOff = -80;  // silence

/// Loads a collection record, teaching the content folder to read its kind the first time.
template <class T>
eng::Task<std::shared_ptr<T>> LoadCollection(eng::Engine& engine, const eng::ContentRef& ref) {
    // The reference arguments are used across a suspension, so the caller must keep them alive
    // until the task ends; the services pass their own members.
    auto& content = engine.GetModule<eng::Content>();
    if (!content.HasLoader(typeid(T))) {
        eng::RegisterRecordAssets<T>(engine);
    }
    co_return co_await content.LoadAsync<T>(ref.key);
}

/// Keeps a mixer group's volume parameter at 0 dB while `enabled` holds and at -80 dB otherwise.
void Follow(eng::Component& owner, const eng::ReactiveProperty<bool>& enabled, const char* parameter) {
    auto* audio = owner.GetEngine().FindModule<eng::Audio>();
    // The callback keeps the bare `parameter` pointer, so pass a string that outlives the
    // subscription, such as a literal. Without an audio module, changes of the setting have no
    // effect.
    enabled
        .Subscribe([audio, parameter](bool on) {
            if (audio != nullptr) {
                audio->SetFloat(parameter, on ? kOn : kOff);
            }
        })
        .AddTo(owner);
}

}  // namespace

std::shared_ptr<eng::AudioClip> SoundCollection::GetByType(SoundType soundType, eng::Random& random) const {
    switch (soundType) {
        case SoundType::ClickButtonClip:
            return _clickButtonClip;
        case SoundType::ClickToggleClip:
            return _clickToggleClip;
        case SoundType::WinSound:
            return _winSound;
        case SoundType::LoseSound:
            return _loseSound;
        case SoundType::ErrorSound:
            return _errorSound;
        case SoundType::CompletedPurchaseSound:
            return _completedPurchaseSound;
        case SoundType::PlayerDieSounds:
            if (_playerDieSounds.empty()) {
                return nullptr;
            }
            // Relies on Range leaving out its upper bound: with 3 cries the index is 0, 1 or 2.
            return _playerDieSounds[static_cast<size_t>(random.Range(0, static_cast<int>(_playerDieSounds.size())))];
    }
    return _clickButtonClip;
}

void MusicService::Inject(eng::Injector& injector) {
    injector.Get(_settingsService);
}

eng::Task<> MusicService::InitializeAsync() {
    Follow(*this, _settingsService->MusicEnabled(), "Music");
    _musicCollection = co_await LoadCollection<MusicCollection>(GetEngine(), _musicCollectionAsset);
}

void MusicService::SetMusicType(LevelMusicType levelMusicType) {
    // The field starts at 0, which matches neither 101 nor 201, so the first request always plays.
    // Asking for Normal twice lets the tune run on instead of restarting it.
    if (static_cast<int>(levelMusicType) == _levelMusicType) {
        return;
    }
    _levelMusicType = static_cast<int>(levelMusicType);
    _audioSource->SetClip(_musicCollection->GetByType(levelMusicType));
    _audioSource->Play();
}

void SoundService::Inject(eng::Injector& injector) {
    injector.Get(_settingsService);
}

eng::Task<> SoundService::InitializeAsync() {
    Follow(*this, _settingsService->SoundEnabled(), "Sounds");
    _soundCollection = co_await LoadCollection<SoundCollection>(GetEngine(), _soundCollectionAsset);
}

void SoundService::PlayOneShortSound(SoundType sound) {
    // A null clip, as from an empty list of cries, is skipped.
    if (auto clip = _soundCollection->GetByType(sound, GetEngine().GetRandom())) {
        _audioSource->PlayOneShot(clip);
    }
}

void PlaySound::PlayOneSound() {
    if (_usePitch) {
        // The rise builds up on the source: from pitch 1 with a step of 0.03, the first play is at
        // 1.03 and the second at 1.06.
        _audioSource->SetPitch(_audioSource->Pitch() + _plusPitchValue);
    }
    _audioSource->Play();
}

void RandomValueAudioPitch::Awake() {
    if (auto source = GetComponent<eng::AudioSource>()) {
        // The upper bound is raised to the lower one if they are reversed: 1.2 and 0.9 give the
        // range 1.2 to 1.2.
        source->SetPitch(GetEngine().GetRandom().Range(_minValue, std::max(_minValue, _maxValue)));
    }
}

void SleepCatSound::StopSound() {
    _audioSource->Stop();
}

// Scene files refer to components by these strings, so renaming one breaks the scenes that use it.
void RegisterAudioServiceComponents(eng::ComponentRegistry& registry) {
    registry.Register<MusicService>("MusicService");
    registry.Register<SoundService>("SoundService");
    registry.Register<PlaySound>("PlaySound");
    registry.Register<RandomValueAudioPitch>("RandomValueAudioPitch");
    registry.Register<SleepCatSound>("SleepCatSound");
}

}  // namespace lv

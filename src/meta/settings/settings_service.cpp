/*
 * Holds the sound, vibration and music settings as reactive flags over one save record.
 * InitializeAsync must run once before the flags are used; after that, a write to a flag passes
 * through its subscription into the record and the file, and vibration also switches the haptics
 * module.
 */
#include "meta/settings/settings_service.h"

#include <string>

#include "core/saves/load_or_fresh.h"
#include "engine/core/errors.h"
#include "engine/device/haptics.h"
#include "engine/runtime/engine.h"

namespace lv {

eng::Task<> SettingsService::InitializeAsync() {
    // The sound flag doubles as the mark that initialization has run; a second run would subscribe
    // everything twice.
    if (_soundEnabled) {
        throw eng::Error("Already initialized");
    }
    _saveDataIntance = LoadOrFresh<Data>(*_saveService, std::string(kFile));
    SetHaptics(_saveDataIntance.VibrationEnabled);
    _soundEnabled.emplace(_saveDataIntance.SoundEnabled);
    _vibrationEnabled.emplace(_saveDataIntance.VibrationEnabled);
    _musicEnabled.emplace(_saveDataIntance.MusicEnabled);
    // A flag reports its current value on subscribing, so these handlers also run, and save,
    // during initialization.
    _disposable.Add(_musicEnabled->Subscribe([this](const bool& value) {
        _saveDataIntance.MusicEnabled = value;
        Save();
    }));
    _disposable.Add(_soundEnabled->Subscribe([this](const bool& value) {
        _saveDataIntance.SoundEnabled = value;
        Save();
    }));
    _disposable.Add(_vibrationEnabled->Subscribe([this](const bool& value) {
        _saveDataIntance.VibrationEnabled = value;
        SetHaptics(value);
        Save();
    }));
    co_return;
}

eng::ReactiveProperty<bool>& SettingsService::Checked(std::optional<eng::ReactiveProperty<bool>>& flag) {
    if (!flag) {
        throw eng::Error("Not initialized");
    }
    return *flag;
}

void SettingsService::SetHaptics(bool enabled) {
    eng::Engine::Current().GetModule<eng::Haptics>().SetEnabled(enabled);
}

void SettingsService::Save() {
    _saveService->Save(_saveDataIntance, std::string(kFile));
}

}  // namespace lv

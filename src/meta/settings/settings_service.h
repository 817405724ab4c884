#pragma once

#include <optional>
#include <string_view>

#include "core/helpers/disposables_cache.h"
#include "core/saves/save_service.h"
#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/observable.h"

namespace lv {

/// The player's sound, vibration and music switches. The settings screen writes them; the music and sound follow
/// them, and the vibration switch is the haptics' global switch.
class ISettingsService {
public:
    virtual ~ISettingsService() = default;
    /// Reads the switches; completes at once.
    virtual eng::Task<> InitializeAsync() = 0;
    /// Raise "Not initialized" before `InitializeAsync`.
    [[nodiscard]] virtual eng::ReactiveProperty<bool>& SoundEnabled() = 0;
    [[nodiscard]] virtual eng::ReactiveProperty<bool>& VibrationEnabled() = 0;
    [[nodiscard]] virtual eng::ReactiveProperty<bool>& MusicEnabled() = 0;
};

/// The switches over the save file "Settings", all on at the first start. Each change is saved at once; a
/// vibration change first switches the engine's haptics. The file is not read again during a run.
class SettingsService final : public ISettingsService, public eng::IDisposable {
public:
    static constexpr std::string_view kFile = "Settings";

    struct Data {
        static constexpr std::string_view kSaveName = "SettingsService.Data";
        void Describe(auto& members) {
            members.Add("SoundEnabled", SoundEnabled);
            members.Add("VibrationEnabled", VibrationEnabled);
            members.Add("MusicEnabled", MusicEnabled);
        }
        bool SoundEnabled = true;
        bool VibrationEnabled = true;
        bool MusicEnabled = true;
    };

    void Inject(eng::Injector& injector) { injector.Get(_saveService); }

    eng::Task<> InitializeAsync() override;
    [[nodiscard]] eng::ReactiveProperty<bool>& SoundEnabled() override { return Checked(_soundEnabled); }
    [[nodiscard]] eng::ReactiveProperty<bool>& VibrationEnabled() override { return Checked(_vibrationEnabled); }
    [[nodiscard]] eng::ReactiveProperty<bool>& MusicEnabled() override { return Checked(_musicEnabled); }
    void Dispose() override { _disposable.DisposeAll(); }

private:
    static eng::ReactiveProperty<bool>& Checked(std::optional<eng::ReactiveProperty<bool>>& flag);
    static void SetHaptics(bool enabled);
    void Save();

    eng::Inject<ISaveService> _saveService;
    std::optional<eng::ReactiveProperty<bool>> _soundEnabled;
    std::optional<eng::ReactiveProperty<bool>> _vibrationEnabled;
    std::optional<eng::ReactiveProperty<bool>> _musicEnabled;
    Data _saveDataIntance;
    DisposablesCache _disposable;
};

}  // namespace lv

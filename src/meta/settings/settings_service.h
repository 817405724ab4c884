#pragma once

#include "engine/async/task.h"
#include "engine/reactive/observable.h"

namespace lv {

/// The player's settings for the whole run: each flag tells its current value at once and every change after, and
/// writing one saves the settings.
class ISettingsService {
public:
    virtual ~ISettingsService() = default;
    virtual eng::Task<> InitializeAsync() = 0;
    virtual eng::ReactiveProperty<bool>& SoundEnabled() = 0;
    virtual eng::ReactiveProperty<bool>& VibrationEnabled() = 0;
    virtual eng::ReactiveProperty<bool>& MusicEnabled() = 0;
};

}  // namespace lv

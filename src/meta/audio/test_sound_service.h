#pragma once

#include <string_view>

#include "engine/core/log.h"
#include "meta/audio/sound_service.h"

namespace lv {

/// Sounds of a scene opened on its own: written to the log, not played.
class TestSoundService final : public ISoundService {
public:
    eng::Task<> InitializeAsync() override {
        eng::LogInfo("[TestSoundService] Initialize");
        return eng::CompletedTask();
    }
    void PlayOneShortSound(SoundType sound) override { eng::LogInfo("[TestSoundService] Play sound {}", Name(sound)); }

private:
    static std::string_view Name(SoundType sound) {
        for (auto& [value, name] : eng::EnumNames<SoundType>::values) {
            if (value == sound) {
                return name;
            }
        }
        return "Unknown";
    }
};

}  // namespace lv

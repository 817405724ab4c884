#pragma once

#include "engine/audio/audio_source.h"
#include "level/core/level_object.h"

namespace lv {

/// The cat's sleeping sound: quiet while play runs, back on a restart.
class PlayerSleepSound final : public LevelObject, public IGameEventsHandler {
public:
    void Describe(eng::Fields& fields) override;
    void OnGameInitialize() override {}
    void OnGameStart() override;
    void OnGameFinish(bool victory) override {}
    void OnGameRestart() override;

private:
    eng::Ref<eng::AudioSource> _audioSource;
};

}  // namespace lv

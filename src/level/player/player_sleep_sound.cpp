/*
 * Pauses an optional audio source when play starts and plays it again on a restart; the end of a
 * game leaves it paused.
 */
#include "level/player/player_sleep_sound.h"

namespace lv {

void PlayerSleepSound::Describe(eng::Fields& fields) {
    fields.Add("audioSource", _audioSource);
}

void PlayerSleepSound::OnGameStart() {
    if (_audioSource) {
        _audioSource->Pause();
    }
}

void PlayerSleepSound::OnGameRestart() {
    if (_audioSource) {
        _audioSource->Play();
    }
}

}  // namespace lv

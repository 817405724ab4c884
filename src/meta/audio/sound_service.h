#pragma once

#include <array>
#include <utility>

#include "engine/async/task.h"
#include "engine/scene/fields.h"

namespace lv {

/// The short sounds of the game.
enum class SoundType {
    ClickButtonClip = 1,
    ClickToggleClip = 2,
    WinSound = 3,
    LoseSound = 4,
    ErrorSound = 5,
    CompletedPurchaseSound = 6,
    /// A random one of the cat's cries.
    PlayerDieSounds = 7,
};

/// Short sounds on the sounds channel, silent while sounds are off.
class ISoundService {
public:
    virtual ~ISoundService() = default;
    /// Follows the sound setting and loads the clips.
    virtual eng::Task<> InitializeAsync() = 0;
    /// Plays the clip of that type once over whatever plays, without waiting; an unknown type plays the click.
    virtual void PlayOneShortSound(SoundType sound) = 0;
};

}  // namespace lv

template <>
struct eng::EnumNames<lv::SoundType> {
    static constexpr std::array values{std::pair{lv::SoundType::ClickButtonClip, "ClickButtonClip"},
                                       std::pair{lv::SoundType::ClickToggleClip, "ClickToggleClip"},
                                       std::pair{lv::SoundType::WinSound, "WinSound"},
                                       std::pair{lv::SoundType::LoseSound, "LoseSound"},
                                       std::pair{lv::SoundType::ErrorSound, "ErrorSound"},
                                       std::pair{lv::SoundType::CompletedPurchaseSound, "CompletedPurchaseSound"},
                                       std::pair{lv::SoundType::PlayerDieSounds, "PlayerDieSounds"}};
};

#pragma once

#include <array>
#include <utility>

#include "engine/async/task.h"
#include "engine/scene/fields.h"

namespace lv {

/// The music a level asks for.
enum class LevelMusicType { Normal = 101, Space = 201 };

}  // namespace lv

template <>
struct eng::EnumNames<lv::LevelMusicType> {
    static constexpr std::array values{std::pair{lv::LevelMusicType::Normal, "Normal"},
                                       std::pair{lv::LevelMusicType::Space, "Space"}};
};

namespace lv {

/// The game's music.
class IMusicService {
public:
    virtual ~IMusicService() = default;
    /// Follows the music setting and loads the tunes; nothing plays until a type is set.
    virtual eng::Task<> InitializeAsync() = 0;
    /// Plays that type's music; nothing happens when it is the one playing already.
    virtual void SetMusicType(LevelMusicType levelMusicType) = 0;
};

}  // namespace lv

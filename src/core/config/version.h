#pragma once

namespace lv {

/// The game's version, as the player sees it.
inline constexpr const char* kGameVersion = "0.1.0";

}  // namespace lv

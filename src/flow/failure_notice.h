#pragma once

#include <string>

namespace lv {

/// Tells the player, in plain words, that the game could not go on (start-up or a level failed to load). Shown
/// over everything else; the cause goes to the log, not to the player.
class IFailureNotice {
public:
    virtual ~IFailureNotice() = default;
    virtual void ShowFailure(const std::string& text) = 0;
};

}  // namespace lv

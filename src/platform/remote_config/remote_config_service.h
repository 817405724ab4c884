#pragma once

#include <string>

namespace lv {

/// Values of the game that can change without a new build. Each read gives the value activated from the remote
/// configuration, or its in-app default before any activation.
class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    /// The newest version of the game; the running version by default.
    [[nodiscard]] virtual std::string NewAppVersion() = 0;
};

}  // namespace lv

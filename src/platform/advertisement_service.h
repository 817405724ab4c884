#pragma once

#include <string>

#include "engine/async/task.h"

namespace lv {

enum class AdvertisementStatus { NotLoaded = 0, Completed = 1, Failed = 2 };

/// Rewarded videos. Only `Completed` earns the reward. A video closed before its end answers `Failed`; a request
/// made while another video is showing fails at once and pays nothing.
class IAdvertisementService {
public:
    virtual ~IAdvertisementService() = default;
    /// Logs the tag; `NotLoaded` at once when no video is ready.
    virtual eng::Task<AdvertisementStatus> ShowRewardedAsync(std::string tag) = 0;
};

}  // namespace lv

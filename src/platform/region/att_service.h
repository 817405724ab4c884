#pragma once

namespace lv {

/// The start-up request for the player's permission to track them across apps.
class IATTService {
public:
    virtual ~IATTService() = default;
    virtual void RequestAuthorizationTracking() = 0;
};

/// This build tracks nobody, so there is nothing to ask: the request does nothing.
class ATTService final : public IATTService {
public:
    void RequestAuthorizationTracking() override;
};

}  // namespace lv

#pragma once

#include <memory>
#include <vector>

#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "platform/analytics/analytics_sdk.h"

namespace lv {

/// The game's statistics, sent to the analytics provider. Started once, at start-up; nothing else calls it.
class IAnalyticService {
public:
    virtual ~IAnalyticService() = default;
    /// Checks the provider, then starts every event, each of which watches one service from then on.
    virtual eng::Task<> InitialzieAsync() = 0;
};

/// One kind of statistic: it watches one source and logs its events through the analytics provider.
class IAnalyticEvent {
public:
    virtual ~IAnalyticEvent() = default;
    /// Takes the source and the provider from the scope.
    virtual void Inject(eng::Injector& injector) = 0;
    /// Subscribes to the source and logs what is due at once.
    virtual void Initialize() = 0;
};

/// Owns the events for the whole run; their subscriptions end with the service.
class AnalyticsService final : public IAnalyticService {
public:
    void Inject(eng::Injector& injector) {
        injector.Get(_sdk);
        injector.Get(_objectResolver);
    }

    /// The events are injected and started one by one, in a fixed order. A failing event fails the task and stops
    /// the ones after it; those started before it go on logging.
    eng::Task<> InitialzieAsync() override;

    /// The events started, in order.
    [[nodiscard]] const std::vector<std::shared_ptr<IAnalyticEvent>>& Events() const { return _analyticEvents; }

private:
    eng::Inject<IAnalyticsSdk> _sdk;
    eng::Inject<eng::Container> _objectResolver;
    std::vector<std::shared_ptr<IAnalyticEvent>> _analyticEvents;
    std::vector<std::shared_ptr<IAnalyticEvent>> _startedBeforeAFailure;
};

}  // namespace lv

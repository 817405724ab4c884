#include "platform/analytics/analytics_service.h"

#include <exception>

#include "platform/analytics/analytic_events.h"

namespace lv {

eng::Task<> AnalyticsService::InitialzieAsync() {
    // Whatever the check finds, the events start: a provider that can't log only loses them.
    co_await _sdk->CheckDependenciesAsync();

    using namespace AnalyticEvents;
    std::vector<std::shared_ptr<IAnalyticEvent>> events{
        std::make_shared<AdImpressionsAnalyticEvent>(), std::make_shared<COPPAStateAnalyticEvent>(),
        std::make_shared<UserAgeAnalyticEvent>(),       std::make_shared<LevelCompleteAnalyticEvent>(),
        std::make_shared<LevelSkipedAnalyticEvent>(),   std::make_shared<ShopActionsAnalyticEvent>(),
        std::make_shared<PosterCollectAnalyticEvent>(), std::make_shared<SecretFoundAnalyticEvent>(),
        std::make_shared<LevelsInfoAnalyticEvent>(),    std::make_shared<HatOpenByPosterAnalyticEvent>(),
        std::make_shared<AllStarsCountAnalyticEvent>()};
    size_t started = 0;
    try {
        for (; started < events.size(); ++started) {
            _objectResolver->Inject(*events[started]);
            events[started]->Initialize();
        }
    } catch (...) {
        // The events already started keep watching; the failing one and those after it never start.
        _startedBeforeAFailure.insert(_startedBeforeAFailure.end(), events.begin(),
                                      events.begin() + static_cast<std::ptrdiff_t>(started));
        throw;
    }
    _analyticEvents.insert(_analyticEvents.end(), events.begin(), events.end());
}

}  // namespace lv

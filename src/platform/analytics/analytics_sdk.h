#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/async/task.h"

namespace lv {

/// One named value of an analytics event: text, a whole number or a fractional one.
struct AnalyticsParameter {
    using Value = std::variant<std::string, int64_t, double>;

    AnalyticsParameter(std::string name, std::string text) : name(std::move(name)), value(std::move(text)) {}
    AnalyticsParameter(std::string name, const char* text) : name(std::move(name)), value(std::string(text)) {}
    AnalyticsParameter(std::string name, int number) : name(std::move(name)), value(int64_t{number}) {}
    AnalyticsParameter(std::string name, int64_t number) : name(std::move(name)), value(number) {}
    AnalyticsParameter(std::string name, double number) : name(std::move(name)), value(number) {}

    bool operator==(const AnalyticsParameter&) const = default;

    std::string name;
    Value value;
};

/// The analytics provider as the game's events log through it. Calls come from the main loop.
class IAnalyticsSdk {
public:
    /// The provider's own name of the event of one ad shown, and of its parameters.
    static constexpr const char* kAdImpressionEvent = "ad_impression";
    static constexpr const char* kAdPlatform = "ad_platform";
    static constexpr const char* kAdUnitName = "ad_unit_name";
    static constexpr const char* kAdSource = "ad_source";
    static constexpr const char* kAdFormat = "ad_format";
    static constexpr const char* kCurrency = "currency";
    static constexpr const char* kValue = "value";

    virtual ~IAnalyticsSdk() = default;
    /// Checks that the provider can work, and mends what it can; true when it can log.
    virtual eng::Task<bool> CheckDependenciesAsync() = 0;
    /// Logs one event with its parameters, in their order.
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

}  // namespace lv

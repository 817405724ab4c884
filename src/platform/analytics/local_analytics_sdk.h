#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/analytics/analytics_sdk.h"

namespace lv {

/// The analytics provider of this build: each event is one JSON line appended to a file in the data folder, and
/// nothing leaves the machine. A line reads `{"time":"2026-03-01T12:00:00","event":"level_passed",
/// "params":{"roadmap":"Normal","level_number":3,"attempts":2}}`, the parameters in the order logged. When the file
/// grows past its limit, its older lines are dropped so that about half the limit is left, cut at a line's end.
/// A file that can't be written costs only a warning in the developer log.
class LocalAnalyticsSdk final : public IAnalyticsSdk {
public:
    static constexpr const char* kFileName = "analytics.jsonl";
    static constexpr uintmax_t kDefaultLimit = 512 * 1024;  // bytes

    explicit LocalAnalyticsSdk(std::filesystem::path folder, uintmax_t limit = kDefaultLimit)
        : _file(std::move(folder) / kFileName), _limit(limit) {}

    /// Makes the data folder when it is missing; true when the file can be appended to.
    eng::Task<bool> CheckDependenciesAsync() override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    [[nodiscard]] const std::filesystem::path& File() const { return _file; }

private:
    /// Keeps the newest lines, about half the limit of them.
    void DropOlderHalf(uintmax_t size);
    void Warn(const std::string& what);

    std::filesystem::path _file;
    uintmax_t _limit;
    bool _warned = false;
};

}  // namespace lv

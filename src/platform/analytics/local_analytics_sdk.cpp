#include "platform/analytics/local_analytics_sdk.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <system_error>

#include "core/saves/save_error.h"
#include "core/saves/save_folder.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace lv {

namespace {

std::string Timestamp() {
    auto now = eng::Engine::Current().GetClock().Now();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", now.year, now.month, now.day, now.hour, now.minute,
                       now.second);
}

}  // namespace

eng::Task<bool> LocalAnalyticsSdk::CheckDependenciesAsync() {
    std::error_code error;
    std::filesystem::create_directories(_file.parent_path(), error);
    std::ofstream out(_file, std::ios::app | std::ios::binary);
    co_return !error && out.good();
}

void LocalAnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& parameter : parameters) {
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    }
    nlohmann::ordered_json line = {{"time", Timestamp()}, {"event", name}, {"params", std::move(params)}};
    // Texts come from the game and its content; a stray byte is replaced rather than failing the line.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    {
        std::ofstream out(_file, std::ios::app | std::ios::binary);
        out << text;
        if (!out.good()) {
            Warn("can't write " + _file.string());
            return;
        }
    }
    std::error_code error;
    auto size = std::filesystem::file_size(_file, error);
    if (!error && size > _limit) {
        DropOlderHalf(size);
    }
}

void LocalAnalyticsSdk::DropOlderHalf(uintmax_t size) {
    std::string kept;
    {
        std::ifstream in(_file, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(size - _limit / 2));
        std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The cut fell inside a line, or at the start of one: keep from the next whole line on.
        auto end = rest.find('\n');
        kept = end == std::string::npos ? std::string() : rest.substr(end + 1);
    }
    // Written beside it and moved over it, so that a failed write leaves the old file whole.
    try {
        ReplaceFileWhole(_file, kept);
    } catch (const SaveError& error) {
        Warn("can't shorten " + _file.string() + ": " + error.what());
    }
}

void LocalAnalyticsSdk::Warn(const std::string& what) {
    // Once a run: a full disk would otherwise repeat it for every event.
    if (!_warned) {
        _warned = true;
        eng::LogWarning("Analytics: {}", what);
    }
}

}  // namespace lv

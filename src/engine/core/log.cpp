#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <vector>

namespace eng {
namespace {

// The log sink is process infrastructure, not game state: it holds no data of any engine instance.
LogCapture* g_capture = nullptr;
LogLevel g_consoleLevel = LogLevel::Info;

spdlog::logger& Console() {
    static auto logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto result = std::make_shared<spdlog::logger>("lunavessa", sink);
        result->set_pattern("%^[%L]%$ %v");
        result->set_level(spdlog::level::trace);
        return result;
    }();
    return *logger;
}

}  // namespace

namespace detail {
void WriteLog(LogLevel level, std::string_view message) {
    if (g_capture != nullptr) {
        g_capture->_lines.push_back({level, std::string(message)});
    }
    if (level < g_consoleLevel) {
        return;
    }
    switch (level) {
        case LogLevel::Debug:
            Console().debug("{}", message);
            break;
        case LogLevel::Info:
            Console().info("{}", message);
            break;
        case LogLevel::Warning:
            Console().warn("{}", message);
            break;
        case LogLevel::Error:
            Console().error("{}", message);
            break;
    }
}
}  // namespace detail

LogCapture::LogCapture() : _previous(g_capture) {
    g_capture = this;
}
LogCapture::~LogCapture() {
    g_capture = _previous;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    return std::any_of(_lines.begin(), _lines.end(), [&](const Line& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(_lines.begin(), _lines.end(), [&](const Line& line) { return line.level == level; }));
}

void SetConsoleLogLevel(LogLevel level) {
    g_consoleLevel = level;
}

}  // namespace eng

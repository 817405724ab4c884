#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

namespace eng {
namespace {

// The log sink is process infrastructure, not game state: it holds no data of any engine instance.
LogCapture* g_capture = nullptr;
LogLevel g_consoleLevel = LogLevel::Info;

// The newest lines, kept in a ring so that a crash report can say what led up to the crash.
constexpr size_t kRecentLines = 40;
std::array<std::string, kRecentLines> g_recent;
size_t g_recentNext = 0;
std::mutex g_recentMutex;

void Remember(LogLevel level, std::string_view message) {
    static constexpr std::array<const char*, 4> kTags{"[D] ", "[I] ", "[W] ", "[E] "};
    std::lock_guard lock(g_recentMutex);
    auto& slot = g_recent[g_recentNext % kRecentLines];
    slot.assign(kTags[static_cast<size_t>(level)]);
    slot.append(message);
    ++g_recentNext;
}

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
    Remember(level, message);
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

std::vector<std::string> RecentLogLines() {
    // Never waits: a crash inside the logger must not hang its own report, which then goes without the lines.
    std::unique_lock lock(g_recentMutex, std::try_to_lock);
    std::vector<std::string> lines;
    if (!lock.owns_lock()) {
        return lines;
    }
    size_t first = g_recentNext > kRecentLines ? g_recentNext - kRecentLines : 0;
    for (size_t i = first; i < g_recentNext; ++i) {
        lines.push_back(g_recent[i % kRecentLines]);
    }
    return lines;
}

void SetConsoleLogLevel(LogLevel level) {
    g_consoleLevel = level;
}

}  // namespace eng

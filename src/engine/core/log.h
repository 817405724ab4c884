#pragma once

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

namespace detail {
void WriteLog(LogLevel level, std::string_view message);
}

/// Developer log lines: short English sentences, written through the process's log sink.
template <class... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
    detail::WriteLog(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    detail::WriteLog(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
    detail::WriteLog(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void LogDebug(fmt::format_string<Args...> format, Args&&... args) {
    detail::WriteLog(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
}

/// Receives every log line; tests install one to read what was logged. Only one capture is active at a time
/// and it ends with its object.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    [[nodiscard]] const std::vector<Line>& Lines() const { return _lines; }
    [[nodiscard]] bool Contains(std::string_view text, LogLevel level) const;
    [[nodiscard]] int Count(LogLevel level) const;
    void Clear() { _lines.clear(); }

private:
    friend void detail::WriteLog(LogLevel, std::string_view);
    std::vector<Line> _lines;
    LogCapture* _previous = nullptr;
};

/// The last lines logged at any level, oldest first, each as "[E] text"; what a crash report quotes as the cause.
/// Empty while another thread is writing a line.
std::vector<std::string> RecentLogLines();

/// Sets the lowest level written to standard error (default Info); captures see everything.
void SetConsoleLogLevel(LogLevel level);

}  // namespace eng

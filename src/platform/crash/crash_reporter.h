#pragma once

#include <cstddef>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lv {

/// The crash reporter as the game's start-up sees it: an app instance made once, and one switch.
class ICrashReporter {
public:
    virtual ~ICrashReporter() = default;
    /// Makes the reporter's app instance on the first call, which from then on watches for fatal signals.
    virtual void EnsureDefaultApp() = 0;
    /// When true, an error nothing caught ends the game with a fatal report.
    virtual void SetReportUncaughtExceptionsAsFatal(bool fatal) = 0;
};

/// The crash reporter of this build: each crash is one small text file in the `crash-reports` folder of the data
/// folder, and nothing leaves the machine. A report says when, which version, what killed the game (the error's
/// message or the signal's name) and the last lines of the log. Only the newest few reports are kept, each cut to a
/// size limit. Reports are written when the game dies of an error nothing caught (once the switch is on) or of a
/// fatal signal (once the app instance is made). One reporter is active at a time; it stops watching when it goes.
class LocalCrashReporter final : public ICrashReporter {
public:
    static constexpr const char* kFolderName = "crash-reports";
    static constexpr size_t kDefaultKeep = 5;
    static constexpr size_t kDefaultLimit = 16 * 1024;  // bytes per report

    explicit LocalCrashReporter(const std::filesystem::path& dataFolder, size_t keep = kDefaultKeep,
                                size_t limit = kDefaultLimit);
    ~LocalCrashReporter() override;
    LocalCrashReporter(const LocalCrashReporter&) = delete;
    LocalCrashReporter& operator=(const LocalCrashReporter&) = delete;

    void EnsureDefaultApp() override;
    void SetReportUncaughtExceptionsAsFatal(bool fatal) override { _fatal = fatal; }

    [[nodiscard]] bool Started() const { return _started; }
    [[nodiscard]] bool ReportsUncaughtExceptionsAsFatal() const { return _fatal; }
    [[nodiscard]] const std::filesystem::path& Folder() const { return _folder; }
    /// The reports on disk, oldest first.
    [[nodiscard]] std::vector<std::filesystem::path> Reports() const;

    /// Writes a report for an error that is about to end the game, when the switch is on; the path written, or
    /// empty. A report that can't be written costs only a warning in the log.
    std::filesystem::path ReportFatalError(std::string_view cause);

    /// The reporter watching now, if any.
    static LocalCrashReporter* Active();

private:
    friend void WriteSignalReport(int signal);
    /// The whole text of a report, cut to the limit at a line's end.
    [[nodiscard]] std::string ReportText(std::string_view cause) const;
    [[nodiscard]] std::filesystem::path NextReportPath() const;
    /// Drops the oldest reports until `keep` are left.
    void Prune(size_t keep) const;

    std::filesystem::path _folder;
    size_t _keep;
    size_t _limit;
    bool _started = false;
    bool _fatal = false;
};

/// Reports an error that escaped the game's main loop through the active reporter, if there is one.
void ReportUnhandledError(const std::exception_ptr& error);

}  // namespace lv

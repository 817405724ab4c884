#include "platform/crash/crash_reporter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <ctime>
#include <fstream>

#include "core/config/version.h"
#include "engine/core/log.h"

namespace lv {
namespace {

// The watching reporter and what it replaced; process-wide, like the signals they answer.
LocalCrashReporter* g_active = nullptr;
std::terminate_handler g_previousTerminate = nullptr;
volatile std::sig_atomic_t g_reported = 0;

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
struct sigaction g_previousActions[std::size(kFatalSignals)];

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV (invalid memory access)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        case SIGFPE:
            return "SIGFPE (arithmetic error)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        default:
            return "unknown signal";
    }
}

std::string Describe(const std::exception_ptr& error) {
    if (!error) {
        return "the game was terminated without an error";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an error of unknown type";
    }
}

void OnSignal(int signal);

void OnTerminate() {
    if (auto* reporter = g_active) {
        reporter->ReportFatalError("unhandled error: " + Describe(std::current_exception()));
    }
    if (g_previousTerminate != nullptr) {
        g_previousTerminate();
    }
    std::abort();
}

}  // namespace

// Writes the report of a fatal signal, once. The process is already broken here, so this is done on a best-effort
// basis: the text is built as for any report and written with plain system calls.
void WriteSignalReport(int signal) {
    auto* reporter = g_active;
    if (reporter == nullptr || g_reported != 0) {
        return;
    }
    g_reported = 1;
    auto path = reporter->NextReportPath();
    auto text = reporter->ReportText(std::string("fatal signal: ") + SignalName(signal));
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return;
    }
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        auto written = ::write(fd, data, left);
        if (written <= 0) {
            break;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    ::close(fd);
}

namespace {

void OnSignal(int signal) {
    WriteSignalReport(signal);
    // Hand the signal on to whoever watched it before us (a sanitizer, say), or else to the default action, which
    // ends the process as the signal would have without us.
    for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
        if (kFatalSignals[i] == signal) {
            struct sigaction previous = g_previousActions[i];
            if (previous.sa_handler == SIG_IGN) {
                previous.sa_handler = SIG_DFL;
            }
            sigaction(signal, &previous, nullptr);
        }
    }
    std::raise(signal);
}

}  // namespace

LocalCrashReporter::LocalCrashReporter(const std::filesystem::path& dataFolder, size_t keep, size_t limit)
    : _folder(dataFolder / kFolderName), _keep(std::max<size_t>(keep, 1)), _limit(limit) {
}

LocalCrashReporter::~LocalCrashReporter() {
    if (g_active != this) {
        return;
    }
    for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
        sigaction(kFatalSignals[i], &g_previousActions[i], nullptr);
    }
    std::set_terminate(g_previousTerminate);
    g_previousTerminate = nullptr;
    g_active = nullptr;
}

void LocalCrashReporter::EnsureDefaultApp() {
    if (_started) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(_folder, error);
    if (error) {
        eng::LogWarning("Crash reports can't be kept in {}: {}", _folder.string(), error.message());
    }
    // A report written by a signal could not tidy up after itself: tidy up now.
    Prune(_keep);
    if (g_active == nullptr) {
        g_active = this;
        g_reported = 0;
        struct sigaction action{};
        action.sa_handler = &OnSignal;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(kFatalSignals); ++i) {
            sigaction(kFatalSignals[i], &action, &g_previousActions[i]);
        }
        g_previousTerminate = std::set_terminate(&OnTerminate);
    }
    _started = true;
}

std::vector<std::filesystem::path> LocalCrashReporter::Reports() const {
    std::vector<std::filesystem::path> reports;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(_folder, error)) {
        auto name = entry.path().filename().string();
        if (entry.is_regular_file() && name.starts_with("crash-") && name.ends_with(".txt")) {
            reports.push_back(entry.path());
        }
    }
    // Names start with a fixed-width time, so their order is the order written.
    std::sort(reports.begin(), reports.end());
    return reports;
}

std::filesystem::path LocalCrashReporter::ReportFatalError(std::string_view cause) {
    if (!_fatal) {
        return {};
    }
    g_reported = 1;  // the abort that may follow must not write a second report
    // Make room first, so that the folder never holds more than `keep` reports.
    Prune(_keep - 1);
    auto path = NextReportPath();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ReportText(cause);
    if (!out.flush()) {
        eng::LogWarning("The crash report could not be written to {}", path.string());
        return {};
    }
    return path;
}

LocalCrashReporter* LocalCrashReporter::Active() {
    return g_active;
}

std::string LocalCrashReporter::ReportText(std::string_view cause) const {
    std::string text = "Lunavessa crash report\nversion: ";
    text += kGameVersion;
    text += "\ntime: ";
    char stamp[32] = "unknown";
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (gmtime_r(&now, &utc) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    }
    text += stamp;
    text += "\ncause: ";
    text += cause;
    text += "\n\nlast log lines:\n";
    for (const auto& line : eng::RecentLogLines()) {
        text += line;
        text += '\n';
    }
    if (text.size() > _limit) {
        // Keep the head (what and why) and cut at a line's end.
        auto cut = text.rfind('\n', _limit > 0 ? _limit - 1 : 0);
        text.resize(cut == std::string::npos ? _limit : cut + 1);
    }
    return text;
}

std::filesystem::path LocalCrashReporter::NextReportPath() const {
    // "crash-000001767052800-000-12345.txt": the time in seconds, a count within this run, then the process, so
    // that names sort by age.
    static std::atomic<unsigned> written{0};
    char name[80];
    std::snprintf(name, sizeof name, "crash-%015lld-%03u-%d.txt", static_cast<long long>(std::time(nullptr)),
                  written.fetch_add(1) % 1000, static_cast<int>(::getpid()));
    return _folder / name;
}

void LocalCrashReporter::Prune(size_t keep) const {
    auto reports = Reports();
    for (size_t i = 0; i + keep < reports.size(); ++i) {
        std::error_code error;
        std::filesystem::remove(reports[i], error);
    }
}

void ReportUnhandledError(const std::exception_ptr& error) {
    if (auto* reporter = LocalCrashReporter::Active()) {
        reporter->ReportFatalError("unhandled error: " + Describe(error));
    }
}

}  // namespace lv

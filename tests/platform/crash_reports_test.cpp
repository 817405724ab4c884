/*
 * Checks that fatal errors leave a readable report on disk, that the report folder stays within
 * its limits, and that a crashing process still dies. Reports are written once EnsureDefaultApp
 * has been called and fatal reporting switched on, either directly or through CrashReportService.
 * Real crashes are played out in forked children, whose report folders and exit statuses the
 * parent then inspects. A last test pins down the region and tracking services.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/di/container_builder.h"
#include "engine/runtime/engine.h"
#include "platform/crash/crash_report_service.h"
#include "platform/crash/crash_reporter.h"
#include "platform/region/att_service.h"
#include "platform/region/region_service.h"
#include "support/temp_folder.h"

namespace lv {
namespace {

// Returns the whole file, or an empty string if it cannot be opened.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// An error that reaches a function that must not throw ends the process through the terminate handler.
void ThrowPastNoexcept() noexcept {
    []() { throw std::runtime_error("the save folder is gone"); }();
}

class CrashReportsTest : public ::testing::Test {
protected:
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    test::TempFolder data{"lv-crash-reports-test"};
};

TEST_F(CrashReportsTest, StartingSwitchesFatalReportsOnAndAnErrorNothingCaughtIsWrittenWithItsCause) {
    auto reporter = std::make_shared<LocalCrashReporter>(data.Path());
    {
        // The inner block ends the lives of the builder and the container, and with them their
        // references to the reporter. The test then holds the last one, so the reset further down
        // really destroys it.
        eng::ContainerBuilder builder(nullptr);
        builder.RegisterInstance(reporter).As<ICrashReporter>();
        builder.Register<CrashReportService>().As<ICrashReportService>();
        auto scope = builder.Build();
        auto started = scope->Resolve<ICrashReportService>()->InitialzieAsync();
        ASSERT_TRUE(started.IsCompleted()) << "start-up does not wait for the reporter";
        started.Result();
        scope->Dispose();
    }
    EXPECT_TRUE(reporter->Started());
    EXPECT_TRUE(reporter->ReportsUncaughtExceptionsAsFatal());
    EXPECT_EQ(LocalCrashReporter::Active(), reporter.get());

    // Logged before the error is reported, because the report quotes the log as it stood at that
    // moment.
    eng::LogError("Level 3 could not be loaded: the file is cut short");
    // The reporter is not passed in: the call reaches the one that start-up made active.
    ReportUnhandledError(std::make_exception_ptr(std::runtime_error("the level file is cut short")));
    auto reports = reporter->Reports();
    ASSERT_EQ(reports.size(), 1u);
    auto text = Read(reports[0]);
    EXPECT_NE(text.find("cause: unhandled error: the level file is cut short"), std::string::npos) << text;
    EXPECT_NE(text.find("[E] Level 3 could not be loaded: the file is cut short"), std::string::npos)
        << "the report quotes what the log showed before the crash";

    reporter.reset();
    EXPECT_EQ(LocalCrashReporter::Active(), nullptr) << "a reporter that has gone watches nothing";
}

TEST_F(CrashReportsTest, NothingIsWrittenBeforeTheSwitchIsOn) {
    LocalCrashReporter reporter(data.Path());
    reporter.EnsureDefaultApp();
    // EnsureDefaultApp alone does not switch reporting on. Until then a report returns an empty
    // path, and nothing appears in the folder.
    EXPECT_TRUE(reporter.ReportFatalError("too early").empty());
    EXPECT_TRUE(reporter.Reports().empty());
}

TEST_F(CrashReportsTest, TheFolderKeepsOnlyTheNewestFewReportsEachCutToItsLimit) {
    constexpr size_t kKeep = 3;
    constexpr size_t kLimit = 600;
    LocalCrashReporter reporter(data.Path(), kKeep, kLimit);
    reporter.EnsureDefaultApp();
    reporter.SetReportUncaughtExceptionsAsFatal(true);
    for (int i = 0; i < 40; ++i) {
        // Forty lines of more than fifty characters come to over 2000, well beyond the 600 a
        // report may hold, so each report has to be cut.
        eng::LogInfo("{} {}", std::string(50, 'x'), i);  // more log than a report may hold
    }
    for (int i = 1; i <= 7; ++i) {
        ASSERT_FALSE(reporter.ReportFatalError("crash " + std::to_string(i)).empty());
        // Checked after every report, so the folder is trimmed as reports are written and not just
        // at start-up.
        EXPECT_LE(reporter.Reports().size(), kKeep);
    }
    auto reports = reporter.Reports();
    ASSERT_EQ(reports.size(), kKeep);
    for (size_t i = 0; i < kKeep; ++i) {
        auto text = Read(reports[i]);
        // Of seven crashes the last three remain, oldest first: index 0 is crash 5 and index 2 is
        // crash 7. The line break in the search shows that the cause line survives the cut whole.
        EXPECT_NE(text.find("cause: crash " + std::to_string(5 + i) + "\n"), std::string::npos)
            << "the oldest are dropped, the rest stay in order";
        EXPECT_LE(text.size(), kLimit);
        EXPECT_EQ(text.back(), '\n') << "cut at a line's end";
    }

    // Reports left over from earlier runs beyond the limit are tidied away when the next run starts.
    for (int i = 0; i < 4; ++i) {
        std::ofstream(reporter.Folder() / ("crash-000000000000001-00" + std::to_string(i) + "-1.txt")) << "old";
    }
    // The folder now holds four old files and the three real reports. Starting a new reporter
    // trims it back to three, and the old names sort before the real ones, so they are the ones to
    // go.
    LocalCrashReporter next(data.Path(), kKeep, kLimit);
    next.EnsureDefaultApp();
    EXPECT_EQ(next.Reports(), reports) << "the reports of old runs go first";
}

TEST_F(CrashReportsTest, AFatalSignalAndAnUnhandledErrorEachLeaveAReportAndTheProcessStillDies) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*crash)();
        const char* cause;
        int signal;
    };
    const Case cases[] = {
        {"signal", [] { std::raise(SIGSEGV); }, "cause: fatal signal: SIGSEGV", SIGSEGV},
        {"uncaught", [] { ThrowPastNoexcept(); }, "cause: unhandled error: the save folder is gone", SIGABRT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a folder of its own, so the count of one report below is not disturbed by
        // the other case.
        auto folder = data.Path() / c.name;
        // The crash has to happen in a child, as it ends the process that runs it; the parent goes
        // on with the test.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            LocalCrashReporter reporter(folder);
            reporter.EnsureDefaultApp();
            reporter.SetReportUncaughtExceptionsAsFatal(true);
            eng::LogWarning("The last thing the game did");
            c.crash();
            // If the crash did not end the child, this status of 0 makes the parent's exit code
            // check fail. It also stops the child from running on into the parent's part of the
            // loop and the remaining tests.
            _exit(0);  // not reached
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // The signal goes on to whoever watched it before the reporter: the default action kills the process with
        // it, a sanitizer's handler ends it with a failing exit code or, told to abort on errors, with SIGABRT.
        if (WIFSIGNALED(status)) {
            EXPECT_TRUE(WTERMSIG(status) == c.signal || WTERMSIG(status) == SIGABRT) << WTERMSIG(status);
        } else {
            ASSERT_TRUE(WIFEXITED(status));
            EXPECT_NE(WEXITSTATUS(status), 0) << "the reporter does not swallow the crash";
        }
        // This reporter just lists what the child left behind. It is not started, so it neither
        // watches the parent process nor writes anything.
        LocalCrashReporter reader(folder);
        auto reports = reader.Reports();
        // The uncaught error is the case at risk: the terminate handler reports it, and the abort
        // that follows raises SIGABRT, which must not add a second report.
        ASSERT_EQ(reports.size(), 1u) << "one report, not one per signal raised on the way down";
        auto text = Read(reports[0]);
        EXPECT_NE(text.find(c.cause), std::string::npos) << text;
        EXPECT_NE(text.find("[W] The last thing the game did"), std::string::npos) << text;
    }
}

TEST(RegionAndTracking, TheRegionIsAlwaysGlobalAndTheTrackingRequestDoesNothing) {
    RegionService region;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(region.Region(), ERegion::Global);
    }
    // The numeric values are pinned as well, so reordering the enumerators fails here.
    EXPECT_EQ(static_cast<int>(ERegion::Global), 0);
    EXPECT_EQ(static_cast<int>(ERegion::Russia), 1);

    eng::LogCapture log;
    ATTService tracking;
    tracking.RequestAuthorizationTracking();
    tracking.RequestAuthorizationTracking();
    // Repeated requests leave the log empty at every level, not just free of errors.
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace lv

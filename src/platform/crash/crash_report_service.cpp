/*
 * Makes the reporter's instance first, then sets its fatal switch, without suspending.
 */
#include "platform/crash/crash_report_service.h"

namespace lv {

eng::Task<> CrashReportService::InitialzieAsync() {
    _reporter->EnsureDefaultApp();
    _reporter->SetReportUncaughtExceptionsAsFatal(true);
    co_return;
}

}  // namespace lv

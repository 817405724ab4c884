#pragma once

#include "engine/async/task.h"
#include "engine/di/container.h"
#include "engine/di/inject.h"
#include "platform/crash/crash_reporter.h"

namespace lv {

/// Crash reports: switched on once, at start-up.
class ICrashReportService {
public:
    virtual ~ICrashReportService() = default;
    /// Makes the reporter's app instance, then has errors nothing caught reported as fatal. Completes at once; a
    /// reporter that throws faults the task.
    virtual eng::Task<> InitialzieAsync() = 0;
};

class CrashReportService final : public ICrashReportService {
public:
    void Inject(eng::Injector& injector) { injector.Get(_reporter); }
    eng::Task<> InitialzieAsync() override;

private:
    eng::Inject<ICrashReporter> _reporter;
};

}  // namespace lv

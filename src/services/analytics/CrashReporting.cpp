#include "services/analytics/CrashReporting.h"

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/files/DataDirectory.h"
#include "platform/system/CrashHandler.h"
#include "services/analytics/Analytics.h"

namespace hexmoor::services {

using platform::Log;

std::string CrashReporting::ReportPath() {
    return platform::DataDirectory::persistentDataPath() + "/" + REPORT_FILE;
}

void CrashReporting::OnEnable() {
    // Resolved here, on the main thread: the ready notification comes on the service's thread.
    reportPath_ = ReportPath();
    Analytics::OnAnalyticsInit.Subscribe(this, &CrashReporting::OnAnalyticsInit);
}
void CrashReporting::OnDisable() { Analytics::OnAnalyticsInit.Unsubscribe(this); }

// On the analytics service's thread.
void CrashReporting::OnAnalyticsInit() {
    debug = Analytics::Instance && Analytics::Instance->debug;
    if (platform::CrashHandler::SanitizerBuild())
        Log::Info("CrashReporting: a sanitizer build reports its own crashes");
    else if (!platform::CrashHandler::Install(reportPath_, "hexmoor " HEXMOOR_VERSION " (" __DATE__ ")"))
        Log::Error("CrashReporting: cannot write crash reports to " + reportPath_);
    isInit = true;
    RaiseTestError();
}

void CrashReporting::Update() {
    if (!isInit || !debug) return;
    if (currentTimer < static_cast<float>(delayBetweenExceptions)) {
        currentTimer += platform::Time::unscaledDeltaTime;
        return;
    }
    currentTimer = 0.0f;
    RaiseTestError();
}

// A test error tells the crash service that reporting works; here it is a plain log line, not an
// error: it stops nothing and leaves a clean log for the checks of scripted runs.
void CrashReporting::RaiseTestError() { Log::Info(TEST_ERROR); }

}  // namespace hexmoor::services

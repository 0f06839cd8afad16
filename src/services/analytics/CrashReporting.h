#pragma once
#include <atomic>
#include <string>

#include "platform/core/Component.h"

namespace hexmoor::services {

// Starts crash reporting once analytics is ready: a fatal signal then leaves a short report in the
// data directory. In debug it raises a test error at start and then every `delayBetweenExceptions`
// seconds; a test error is a log line, and the game goes on.
class CrashReporting : public platform::Component {
public:
    static constexpr const char* TEST_ERROR = "Test exception please ignore!";
    static constexpr const char* REPORT_FILE = "crash-report.txt";

    int32_t delayBetweenExceptions = 60;
    float currentTimer = 0.0f;
    std::atomic<bool> isInit{false};
    std::atomic<bool> debug{false};

    static std::string ReportPath();

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnAnalyticsInit();
    static void RaiseTestError();
    std::string reportPath_;
};

}  // namespace hexmoor::services

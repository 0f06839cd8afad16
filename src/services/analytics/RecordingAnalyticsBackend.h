#pragma once
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "services/analytics/IAnalyticsBackend.h"

namespace hexmoor::services {

// An analytics service for tests: it remembers every call, and its dependency check stays pending
// until the test completes it, on a thread of its own as the real service would.
class RecordingAnalyticsBackend : public IAnalyticsBackend {
public:
    struct Event {
        std::string name;
        std::vector<AnalyticsParameter> parameters;
    };

    ~RecordingAnalyticsBackend() override { WaitForCheck(); }

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void WaitForCheck() override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetSessionTimeoutSeconds(int seconds) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    // Completes the pending check with `status` on another thread and waits for its callback.
    void CompleteCheck(DependencyStatus status);
    bool CheckPending();

    std::vector<Event> Events();
    std::vector<std::string> EventNames();
    std::optional<bool> collection;
    std::vector<std::pair<std::string, std::string>> userProperties;
    std::optional<int> sessionTimeoutSeconds;
    std::thread::id initThread;

private:
    std::mutex mutex_;
    std::function<void(DependencyStatus)> pending_;
    std::vector<Event> events_;
    std::thread completion_;
};

}  // namespace hexmoor::services

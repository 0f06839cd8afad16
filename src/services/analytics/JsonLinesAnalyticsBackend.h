#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

#include "services/analytics/IAnalyticsBackend.h"

namespace hexmoor::services {

// The desktop's analytics service: nothing leaves the machine. Each event (and each session
// setting) is appended as one JSON line to "analytics/events.jsonl" in the data directory; a file
// that would grow past `maxBytes` is moved to "events.1.jsonl" (replacing the older one) first.
// The dependency check, on a thread of its own, makes sure the directory can be written.
class JsonLinesAnalyticsBackend : public IAnalyticsBackend {
public:
    static constexpr const char* FILE_NAME = "events.jsonl";
    static constexpr const char* ROTATED_NAME = "events.1.jsonl";

    JsonLinesAnalyticsBackend(std::string directory, uint64_t maxBytes = 1u << 20);
    ~JsonLinesAnalyticsBackend() override;

    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void WaitForCheck() override;
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void SetSessionTimeoutSeconds(int seconds) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    std::string FilePath() const { return directory_ + "/" + FILE_NAME; }

private:
    DependencyStatus Check();
    // Appends one line, moving a full file aside first.
    void Append(const std::string& line);

    std::string directory_;
    uint64_t maxBytes_;
    std::mutex mutex_;
    bool collecting_ = false;
    std::thread check_;
};

}  // namespace hexmoor::services

/*
 * Stores each call in memory for a test to read back. A check only parks its callback in pending_;
 * CompleteCheck later runs it on another thread and joins that thread before returning, so what
 * the callback recorded can then be read.
 */
#include "services/analytics/RecordingAnalyticsBackend.h"

namespace hexmoor::services {

void RecordingAnalyticsBackend::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    std::lock_guard lock(mutex_);
    // A second check before completion replaces the first callback, which is then never run.
    pending_ = std::move(done);
}

void RecordingAnalyticsBackend::WaitForCheck() {
    if (completion_.joinable() && completion_.get_id() != std::this_thread::get_id()) completion_.join();
}

void RecordingAnalyticsBackend::CompleteCheck(DependencyStatus status) {
    std::function<void(DependencyStatus)> done;
    {
        std::lock_guard lock(mutex_);
        // Taken out under the lock but run without it, since a callback that calls this object's
        // setters would otherwise deadlock. A second completion finds nothing and returns.
        done = std::move(pending_);
        pending_ = nullptr;
    }
    if (!done) return;
    WaitForCheck();
    completion_ = std::thread([done, status] { done(status); });
    WaitForCheck();
}

bool RecordingAnalyticsBackend::CheckPending() {
    std::lock_guard lock(mutex_);
    return static_cast<bool>(pending_);
}

void RecordingAnalyticsBackend::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    collection = enabled;
    // Keeps the thread of the latest call, which is the completion thread when the callback makes
    // it.
    initThread = std::this_thread::get_id();
}

void RecordingAnalyticsBackend::SetUserProperty(const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    userProperties.emplace_back(name, value);
}

void RecordingAnalyticsBackend::SetSessionTimeoutSeconds(int seconds) {
    std::lock_guard lock(mutex_);
    sessionTimeoutSeconds = seconds;
}

void RecordingAnalyticsBackend::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    std::lock_guard lock(mutex_);
    events_.push_back({name, parameters});
}

std::vector<RecordingAnalyticsBackend::Event> RecordingAnalyticsBackend::Events() {
    std::lock_guard lock(mutex_);
    return events_;
}

std::vector<std::string> RecordingAnalyticsBackend::EventNames() {
    std::vector<std::string> names;
    for (const Event& e : Events()) names.push_back(e.name);
    return names;
}

}  // namespace hexmoor::services

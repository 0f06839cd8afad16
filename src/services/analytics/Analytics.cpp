/*
 * Takes the analytics service from installation to readiness and lets events through only after
 * that. The back end must be installed before Start, which gives up without one and does not try
 * again. Start launches the check, its result passes through OnDependencyCheck to Initialize, and
 * the flag set there opens AddLog.
 */
#include "services/analytics/Analytics.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/system/SystemInfo.h"

namespace hexmoor::services {

using platform::Log;

void Analytics::InstallBackend(std::unique_ptr<IAnalyticsBackend> backend) {
    // A check still under way reports to the old service: it ends before that one goes.
    if (backend_) backend_->WaitForCheck();
    backend_ = std::move(backend);
}

IAnalyticsBackend* Analytics::Backend() { return backend_.get(); }

void Analytics::Awake() {
    if (dntDestroyOnLoad) {
        platform::DontDestroyOnLoad(gameObject());
        // The first persistent instance stays; a later one, such as from reloading its scene,
        // removes itself and leaves Instance alone.
        if (Instance && Instance != this) {
            platform::Destroy(gameObject());
            return;
        }
    }
    Instance = this;
}

void Analytics::Start() {
    if (Instance != this) return;
    if (!backend_) {
        Log::Info("Analytics: off in this run; events are dropped");
        return;
    }
    started_ = true;
    backend_->CheckAndFixDependenciesAsync([this](DependencyStatus status) { OnDependencyCheck(status); });
    if (waitForCheckAtStart) backend_->WaitForCheck();
}

void Analytics::OnDestroy() {
    // The check's completion refers to this component: it must not outlive it.
    if (started_ && backend_) backend_->WaitForCheck();
    if (Instance == this) Instance = nullptr;
}

void Analytics::OnDependencyCheck(DependencyStatus status) {
    dependencyStatus = status;
    if (status == DependencyStatus::Available) Initialize();
    else Log::Error("Could not resolve all analytics dependencies: " + std::string(DependencyStatusName(status)));
}

void Analytics::Initialize() {
    if (debug) Log::Info("Enabling data collection.");
    backend_->SetAnalyticsCollectionEnabled(true);
    if (debug) Log::Info("Set user properties.");
    backend_->SetUserProperty(SIGN_UP_METHOD, platform::SystemInfo::PlatformName());
    backend_->SetSessionTimeoutSeconds(SESSION_TIMEOUT_SECONDS);
    // Set after the service is configured, so no event gets ahead of the settings, and before the
    // notification, so listeners already find analytics ready.
    serviceInitialized = true;
    OnAnalyticsInit.Invoke();
}

bool Analytics::AddLog(const AnalitycsEvent& aEvent) {
    if (debug) Log::Info("Logging a " + aEvent.eventName + " event.");
    if (!serviceInitialized || !backend_) {
        ++dropped_;
        return false;
    }
    backend_->LogEvent(aEvent.eventName, aEvent.parameters);
    // With 64 names held, the oldest goes before the new one is added, so the list never exceeds
    // SENT_KEPT.
    if (sent_.size() == SENT_KEPT) sent_.pop_front();
    sent_.push_back(aEvent.eventName);
    return true;
}

}  // namespace hexmoor::services

#pragma once
#include <atomic>
#include <deque>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "services/analytics/AnalitycsEvent.h"
#include "services/analytics/AnalyticsInitEvent.h"
#include "services/analytics/DependencyStatus.h"
#include "services/analytics/IAnalyticsBackend.h"

namespace hexmoor::services {

// Starts the analytics service once its dependency check (on the service's thread) says it can,
// then forwards the game's events. Events sent before that are dropped, not queued.
class Analytics : public platform::Component {
public:
    static constexpr int SESSION_TIMEOUT_SECONDS = 30 * 60;
    static constexpr const char* SIGN_UP_METHOD = "sign_up_method";

    static inline Analytics* Instance = nullptr;
    static inline AnalyticsInitEvent OnAnalyticsInit;

    // Scripted runs: the start waits for the check (still made on the service's thread), so that
    // the first screens' events are not dropped by a race with it.
    static inline bool waitForCheckAtStart = false;

    bool dntDestroyOnLoad = true;
    bool debug = false;
    std::atomic<bool> serviceInitialized{false};
    std::atomic<DependencyStatus> dependencyStatus{DependencyStatus::UnavailableOther};

    // The service of this run (none: analytics is off, every event is dropped).
    static void InstallBackend(std::unique_ptr<IAnalyticsBackend> backend);
    static IAnalyticsBackend* Backend();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // True when the event reached the service (false: dropped before it was ready).
    bool AddLog(const AnalitycsEvent& aEvent);

    // The names of the latest events handed to the service (at most SENT_KEPT, oldest first: a long
    // game must not grow the list without end), and the number dropped before it was ready.
    static constexpr size_t SENT_KEPT = 64;
    static const std::deque<std::string>& SentEvents() { return sent_; }
    static int DroppedCount() { return dropped_; }

private:
    void OnDependencyCheck(DependencyStatus status);
    void Initialize();
    bool started_ = false;
    static inline std::unique_ptr<IAnalyticsBackend> backend_;
    // Events are sent from the main thread only.
    static inline std::deque<std::string> sent_;
    static inline int dropped_ = 0;
};

}  // namespace hexmoor::services

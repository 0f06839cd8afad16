#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "services/notifications/GameNotification.h"
#include "services/notifications/NotificationChannel.h"

namespace hexmoor::services {

// The desktop's local notifications. Pending notifications are kept in a file of the data
// directory, so that they outlast the game; there is no system tray to show them in, so one that
// came due while the game was closed is delivered at the first Poll of the next run and stays
// "shown" until dismissed (the game shows it as a toast), and one that comes due while the game
// runs is received at once. A notification more than `expiry` overdue at the start is dropped as
// expired instead.
class LocalNotificationManager {
public:
    static constexpr const char* FILE_NAME = "notifications.json";

    explicit LocalNotificationManager(std::string directory);

    // Channels set up and the pending notifications read back; a corrupt file is moved aside.
    void Initialize(const std::vector<NotificationChannel>& channels);
    bool IsInitialized() const { return initialized_; }

    // A blank notification on the first channel; none before initialisation.
    std::optional<GameNotification> CreateNotification() const;
    // Returns the pending entry (valid until the next change of the pending list).
    GameNotification& ScheduleNotification(const GameNotification& notification);
    // Marks a pending entry to be kept and stores the change.
    void SetReschedule(GameNotification& pending, bool on);
    void CancelNotification(std::optional<int32_t> id);
    void DismissNotification(std::optional<int32_t> id);
    const std::vector<GameNotification>& PendingNotifications() const { return pending_; }
    const std::vector<GameNotification>& ShownNotifications() const { return shown_; }

    // Delivers what has come due (see the class comment).
    void Poll();

    platform::Event<const GameNotification&> OnNotificationDelivered;
    platform::Event<const GameNotification&> OnNotificationExpired;
    // The platform's event: a notification arrived while the game runs.
    platform::Event<const GameNotification&> OnNotificationReceived;

    std::function<GameNotification::Clock::time_point()> clock = [] { return GameNotification::Clock::now(); };
    std::chrono::hours expiry{24 * 7};

    std::string FilePath() const { return directory_ + "/" + FILE_NAME; }

private:
    void Load();
    void Save();

    std::string directory_;
    bool initialized_ = false;
    bool firstPoll_ = true;
    std::vector<NotificationChannel> channels_;
    std::vector<GameNotification> pending_;
    std::vector<GameNotification> shown_;
};

}  // namespace hexmoor::services

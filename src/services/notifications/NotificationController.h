/*
 * Declares the component through which the game schedules notifications. The static manager_ owns
 * the installed manager, while gnm and subscribed_ only borrow one, which has to outlive their
 * use. InstallManager comes first, then OnEnable; Instance is null until a controller has been
 * enabled with a manager.
 */
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "services/notifications/LocalNotificationManager.h"

namespace hexmoor::services {

// Sets up the notification channel and schedules the game's notifications through the local
// notification manager; in debug it logs what the manager reports.
class NotificationController : public platform::Component {
public:
    // Shared by all notifications made here, so cancelling this id clears each earlier one still
    // pending.
    static constexpr int32_t NOTIFICATION_ID = 1000001;
    static constexpr const char* APPLICATION_ID = "org.hexmoor.game";
    static constexpr const char* PRODUCT_NAME = "Hexmoor";

    static inline NotificationController* Instance = nullptr;

    // The manager of this run; none = notifications are off.
    static void InstallManager(std::unique_ptr<LocalNotificationManager> manager);
    static LocalNotificationManager* Manager();

    LocalNotificationManager* gnm = nullptr;
    bool debug = false;
    // Stays true after OnDisable, so enabling again does not repeat the setup.
    bool isInitialized = false;
    std::string channelId;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void MakeNotification(const std::string& title, const std::string& text, double timeInMinutes,
                          bool resheduleNotification, const std::string& small_icon, const std::string& large_icon,
                          const std::string& data);
    void _MakeNotification(const std::string& title, const std::string& text, double timeInMinutes,
                           bool resheduleNotification, const std::string& small_icon, const std::string& large_icon,
                           const std::string& data);
    // Cancels the pending entries with this id; an empty id matches entries without one.
    void CheckScheduledNotifications(std::optional<int32_t> checkId);
    void MakeTestNotification();

private:
    void OnNotificationReceived(const GameNotification& notification);
    void OnNotificationDelivered(const GameNotification& notification);
    void OnNotificationExpired(const GameNotification& notification);
    void LogNotification(const GameNotification& notification) const;
    static inline std::unique_ptr<LocalNotificationManager> manager_;
    // Null while not subscribed, which lets OnDisable do nothing when OnEnable found no manager.
    LocalNotificationManager* subscribed_ = nullptr;
};

}  // namespace hexmoor::services

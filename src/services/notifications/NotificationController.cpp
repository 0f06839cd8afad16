/*
 * Connects the game to the installed notification manager. OnEnable borrows the manager,
 * initialises it once, subscribes and polls; Update polls again, and the manager calls the
 * handlers here from inside Poll. Requests end in _MakeNotification, which fills a blank entry and
 * schedules it under one fixed id. Without a manager nothing is scheduled.
 */
#include "services/notifications/NotificationController.h"

#include <ctime>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace hexmoor::services {

using platform::Log;

namespace {
std::string LocalTimeText(GameNotification::Clock::time_point t) {
    const std::time_t seconds = GameNotification::Clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}
}  // namespace

// Takes ownership and destroys the manager installed before, so no controller may still point to
// that one. It has to run before OnEnable for the controller to find the manager.
void NotificationController::InstallManager(std::unique_ptr<LocalNotificationManager> manager) {
    manager_ = std::move(manager);
}

LocalNotificationManager* NotificationController::Manager() { return manager_.get(); }

void NotificationController::OnEnable() {
    // A gnm set beforehand is kept. With none at all the controller stays uninitialised, and a
    // later OnEnable tries again.
    if (!gnm) gnm = manager_.get();
    if (!gnm) return;
    // Done once, since a second Initialize would read the pending list from the file again. It has
    // to come before the Poll below, which does nothing on an uninitialised manager.
    if (!isInitialized) {
        Instance = this;
        isInitialized = true;
        channelId = APPLICATION_ID;
        channelId += "_notification_channel";
        gnm->Initialize({{channelId, "Default Game Channel", "Generic notifications"}});
    }
    // Subscribed before the Poll, since the events of that first Poll would otherwise reach no
    // handler here.
    gnm->OnNotificationReceived.Subscribe(this, &NotificationController::OnNotificationReceived);
    gnm->OnNotificationDelivered.Subscribe(this, &NotificationController::OnNotificationDelivered);
    gnm->OnNotificationExpired.Subscribe(this, &NotificationController::OnNotificationExpired);
    // Remembers which manager was subscribed to, so OnDisable leaves that one even if gnm has
    // changed since.
    subscribed_ = gnm;
    // What came due while the game was closed is delivered now, before anything schedules anew.
    gnm->Poll();
}

void NotificationController::OnDisable() {
    if (!subscribed_) return;
    subscribed_->OnNotificationReceived.Unsubscribe(this, &NotificationController::OnNotificationReceived);
    subscribed_->OnNotificationDelivered.Unsubscribe(this, &NotificationController::OnNotificationDelivered);
    subscribed_->OnNotificationExpired.Unsubscribe(this, &NotificationController::OnNotificationExpired);
    subscribed_ = nullptr;
}

void NotificationController::OnDestroy() {
    // Another controller may have become the instance, so only the current one clears it.
    if (Instance == this) Instance = nullptr;
}

void NotificationController::Update() {
    if (gnm) gnm->Poll();
}

void NotificationController::MakeNotification(const std::string& title, const std::string& text, double timeInMinutes,
                                              bool resheduleNotification, const std::string& small_icon,
                                              const std::string& large_icon, const std::string& data) {
    _MakeNotification(title, text, timeInMinutes, resheduleNotification, small_icon, large_icon, data);
}

void NotificationController::_MakeNotification(const std::string& title, const std::string& text, double timeInMinutes,
                                               bool resheduleNotification, const std::string& small_icon,
                                               const std::string& large_icon, const std::string& data) {
    // Empty when there is no manager or it is not initialised yet.
    std::optional<GameNotification> notification = gnm ? gnm->CreateNotification() : std::nullopt;
    if (!notification) {
        if (debug) Log::Info("Notification is NULL!");
        return;
    }
    notification->id = NOTIFICATION_ID;
    notification->title = title;
    notification->body = text;
    notification->smallIcon = small_icon;
    notification->largeIcon = large_icon;
    notification->data = data;
    // Minutes may be fractional: 0.2 becomes 12 seconds from now. The time comes from the
    // manager's own clock, the one Poll compares with.
    notification->deliveryTime =
        gnm->clock() + std::chrono::duration_cast<GameNotification::Clock::duration>(
                           std::chrono::duration<double, std::ratio<60>>(timeInMinutes));
    // Has to come before scheduling, because the new entry has the same id and would be cancelled
    // too. When it is skipped, earlier entries stay pending beside the new one.
    if (resheduleNotification) CheckScheduledNotifications(NOTIFICATION_ID);
    GameNotification& pending = gnm->ScheduleNotification(*notification);
    gnm->SetReschedule(pending, true);
    if (debug)
        Log::Info("Notification add: time: " + LocalTimeText(notification->deliveryTime) + "|channel: " + channelId);
}

void NotificationController::CheckScheduledNotifications(std::optional<int32_t> checkId) {
    if (!gnm) return;
    for (const GameNotification& n : gnm->PendingNotifications())
        if (n.id == checkId && debug) Log::Info("CancelNotification! ID = " + (n.id ? std::to_string(*n.id) : ""));
    gnm->CancelNotification(checkId);
}

void NotificationController::MakeTestNotification() {
    _MakeNotification(PRODUCT_NAME, "Получи мегаплюху!", 0.2, true, "icon_small", "icon_large", "null");
}

void NotificationController::LogNotification(const GameNotification& n) const {
    Log::Info("Id: " + (n.id ? std::to_string(*n.id) : std::string()));
    Log::Info("BadgeNumber: " + std::to_string(n.badgeNumber));
    Log::Info("Title: " + n.title);
    Log::Info("Body: " + n.body);
    Log::Info("Data: " + n.data);
}

void NotificationController::OnNotificationReceived(const GameNotification& notification) {
    if (debug) {
        Log::Info("Notification Recieve!");
        LogNotification(notification);
    }
    // An entry received while the game runs is not added to the shown list; this removes one with
    // the same id left there from the start.
    gnm->DismissNotification(notification.id);
}

void NotificationController::OnNotificationDelivered(const GameNotification& notification) {
    if (!debug) return;
    Log::Info("Notification Delivered!");
    LogNotification(notification);
}

void NotificationController::OnNotificationExpired(const GameNotification& notification) {
    if (debug) Log::Info("Notification Expired! Id: " + (notification.id ? std::to_string(*notification.id) : ""));
}

}  // namespace hexmoor::services

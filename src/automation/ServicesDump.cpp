/*
 * Gathers the state of the services around the game into one JSON object. Services calls one
 * helper for each of the first four sections and adds the recorded links itself. A service object
 * that does not exist shows up as false or null in its section, so a dump can be taken before the
 * services are set up.
 */
#include "automation/ServicesDump.h"

#include "persistence/PrefsKeys.h"
#include "platform/core/Screen.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/system/UrlLauncher.h"
#include "services/analytics/Analytics.h"
#include "services/notifications/NotificationController.h"
#include "services/review/StoreReview.h"
#include "services/safearea/NotchManager.h"

namespace hexmoor::automation {

using nlohmann::json;
using platform::PlayerPrefs;

namespace {
json Analytics() {
    services::Analytics* analytics = services::Analytics::Instance;
    return {{"ready", analytics && analytics->serviceInitialized.load()},
            {"on", services::Analytics::Backend() != nullptr},
            {"sent", services::Analytics::SentEvents()},
            {"dropped", services::Analytics::DroppedCount()}};
}

json Notifications() {
    services::LocalNotificationManager* manager = services::NotificationController::Manager();
    if (!manager) return nullptr;
    auto list = [manager](const std::vector<services::GameNotification>& notifications) {
        // Made an array from the start, so that no notifications give [] and not null; null stands
        // for a missing manager.
        json out = json::array();
        for (const services::GameNotification& n : notifications) {
            // Measured by the manager's own clock. duration_cast cuts towards zero: 90 seconds
            // give 1, 30 seconds overdue give 0 and 90 seconds overdue give -1.
            const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(n.deliveryTime - manager->clock());
            out.push_back({{"id", n.id ? json(*n.id) : json(nullptr)},
                           {"title", n.title},
                           {"body", n.body},
                           {"dueInMinutes", minutes.count()}});
        }
        return out;
    };
    return {{"pending", list(manager->PendingNotifications())}, {"shown", list(manager->ShownNotifications())}};
}

json Review() {
    const auto key = persistence::PrefsKeys::OPEN_RATE;
    services::StoreReview* review = services::StoreReview::Instance;
    // Null tells a key that was never stored from a stored 0.
    return {{"openRate", PlayerPrefs::HasKey(key) ? json(PlayerPrefs::GetInt(key)) : json(nullptr)},
            {"canMakeReview", review && review->CanMakeReview()},
            {"launches", services::StoreReview::LaunchCount()}};
}

json SafeArea() {
    const platform::Screen::Area area = platform::Screen::safeArea();
    json anchors = nullptr;
    if (services::NotchManager* manager = services::NotchManager::instance) {
        const auto [min, max] = manager->anchors;
        // Becomes an array of two number pairs, the minimum first; it stays null without a
        // manager.
        anchors = {{min.x, min.y}, {max.x, max.y}};
    }
    return {{"rect", {area.x, area.y, area.width, area.height}},
            {"notch", platform::Screen::simulatedNotch},
            {"anchors", anchors}};
}
}  // namespace

json ServicesDump::Services() {
    return {{"analytics", Analytics()},
            {"notifications", Notifications()},
            {"review", Review()},
            {"safeArea", SafeArea()},
            {"linksOpened", platform::UrlLauncher::Recorded()}};
}

}  // namespace hexmoor::automation

/*
 * Shows the last notification in the manager's shown list on a panel, then closes it by button or
 * after a set time. The list is read only in Start, so the manager's first Poll has to be over by
 * then for anything to appear.
 */
#include "services/notifications/NotificationToast.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/notifications/NotificationController.h"

namespace hexmoor::services {

void NotificationToast::Start() {
    if (closeButton) closeButton->onClick.Subscribe(this, &NotificationToast::Close);
    LocalNotificationManager* manager = NotificationController::Manager();
    showing_ = manager && !manager->ShownNotifications().empty();
    if (showing_) {
        const GameNotification& shown = manager->ShownNotifications().back();
        if (title) title->text = shown.title;
        if (body) body->text = shown.body;
    }
    if (panel) panel->SetActive(showing_);
}

void NotificationToast::OnDestroy() {
    if (closeButton) closeButton->onClick.Unsubscribe(this, &NotificationToast::Close);
}

void NotificationToast::Update() {
    if (!showing_) return;
    // Counts unscaled time, so a changed time scale does not alter how long the toast stays.
    shownFor_ += platform::Time::unscaledDeltaTime;
    if (shownFor_ >= showSeconds) Close();
}

void NotificationToast::Close() {
    // Dismisses the whole shown list, not just the entry on the panel; each pass removes at least
    // the last entry, so the loop ends.
    if (LocalNotificationManager* manager = NotificationController::Manager())
        while (!manager->ShownNotifications().empty()) manager->DismissNotification(manager->ShownNotifications().back().id);
    showing_ = false;
    if (panel) panel->SetActive(false);
}

}  // namespace hexmoor::services

/*
 * Schedules a reminder through the current NotificationController, with the label's text as its
 * body.
 */
#include "services/notifications/NotificationGame.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LocalizedText.h"
#include "platform/ui/Text.h"
#include "services/notifications/NotificationController.h"

namespace hexmoor::services {

void NotificationGame::Start() {
    localization = gameObject()->GetComponent<platform::LocalizedText>();
    label = gameObject()->GetComponent<platform::Text>();
    if (localization) localization->SetKey(OFFLINE_TEXT_ID_LOCALIZATION);
    if (label) offlineText = label->text;
    // Without a controller no reminder is made. Passing true cancels the reminder from an earlier
    // start, so only the newest stays pending.
    if (NotificationController* controller = NotificationController::Instance)
        controller->_MakeNotification(NotificationController::PRODUCT_NAME, offlineText, REMINDER_MINUTES, true,
                                      "icon_small", "icon_large", "null");
}

}  // namespace hexmoor::services

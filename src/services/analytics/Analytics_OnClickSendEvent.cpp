/*
 * Ties a button's click to one configured event from Awake until OnDestroy.
 */
#include "services/analytics/Analytics_OnClickSendEvent.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/analytics/AnalyticsEventer.h"

namespace hexmoor::services {

void Analytics_OnClickSendEvent::Awake() {
    // With no button set and none on this object nothing is subscribed, and the event goes out
    // only through a direct call.
    if (!button) button = gameObject()->GetComponent<platform::Button>();
    if (button) button->onClick.Subscribe(this, &Analytics_OnClickSendEvent::OnClick);
}

void Analytics_OnClickSendEvent::OnDestroy() {
    if (button) button->onClick.Unsubscribe(this, &Analytics_OnClickSendEvent::OnClick);
}

void Analytics_OnClickSendEvent::LogEvent() { AnalyticsEventer::AddLog(eventName, parameters); }
void Analytics_OnClickSendEvent::OnClick() { AnalyticsEventer::AddLog(eventName, parameters); }

}  // namespace hexmoor::services

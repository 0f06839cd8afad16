/*
 * Copies the safe-area anchors held by NotchManager onto this object's RectTransform. If either
 * the rectangle or the manager is absent, the panel keeps the anchors it has.
 */
#include "services/safearea/NotchClient.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "services/safearea/NotchManager.h"

namespace hexmoor::services {

void NotchClient::ApplySafeArea() {
    auto* rect = gameObject()->GetComponent<platform::RectTransform>();
    NotchManager* manager = NotchManager::Instance();
    if (!rect || !manager) return;
    const NotchManager::Anchors anchors = manager->GetAnchors();
    rect->SetAnchorMin(anchors.first);
    rect->SetAnchorMax(anchors.second);
}

}  // namespace hexmoor::services

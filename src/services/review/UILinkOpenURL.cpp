/*
 * Opens `androidUrl` through the platform's launcher, either on a tap or by a direct call.
 */
#include "services/review/UILinkOpenURL.h"

#include "platform/system/UrlLauncher.h"

namespace hexmoor::services {

void UILinkOpenURL::OnPointerClick(platform::PointerEventData&) { Open(); }

void UILinkOpenURL::Open() { platform::UrlLauncher::Open(androidUrl); }

}  // namespace hexmoor::services

/*
 * Reads the scene's flag once, at Start; changing it later has no effect.
 */
#include "services/ads/ShowBanner.h"

#include "services/ads/Advertising.h"

namespace hexmoor::services {

void ShowBanner::Start() {
    if (isShowBunner) Advertising::ShowBanner();
    else Advertising::HideBanner();
}

}  // namespace hexmoor::services

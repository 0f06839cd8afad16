#pragma once
#include "platform/core/Component.h"

namespace hexmoor::services {

// The banner switch of a scene: shows or hides the banner when the scene starts.
class ShowBanner : public platform::Component {
public:
    bool isShowBunner = true;

    void Start() override;
};

}  // namespace hexmoor::services

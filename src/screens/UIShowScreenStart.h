#pragma once
#include <string>

#include "platform/core/Component.h"

namespace hexmoor::screens {

// Opens the main menu page when the menu scene starts, with every other screen hidden.
class UIShowScreenStart : public platform::Component {
public:
    void Start() override;
};

}  // namespace hexmoor::screens

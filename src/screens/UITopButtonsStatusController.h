#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Button;
class Image;
}  // namespace hexmoor::platform

namespace hexmoor::screens {

// Enables the top buttons of the board screen, or disables them and greys them out to half
// transparency, while a question or a bonus action holds the board.
class UITopButtonsStatusController : public platform::Component {
public:
    std::vector<platform::Ref<platform::Button>> topButtons;
    // One per button, in the same order.
    std::vector<platform::Ref<platform::Image>> topButtonsImages;

    void TopButtonsStatus(bool status);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hexmoor::screens

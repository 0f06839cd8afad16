#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Image;
}

namespace hexmoor::screens {

// Greys the board's top buttons to half transparency when a game starts in the tutorial (the
// tutorial's overlay keeps them out of reach).
class DisableTopButtonsInTutorial : public platform::Component {
public:
    std::vector<platform::Ref<platform::Image>> topButtonsImages;

    void Start() override;
    // Sets the alpha of every image, keeping its colour.
    static void СhangeTransparencyButton(const std::vector<platform::Ref<platform::Image>>& images, float alpha);
};

}  // namespace hexmoor::screens

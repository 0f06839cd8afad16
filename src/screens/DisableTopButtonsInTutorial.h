#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace hexmoor::platform {
class Image;
}

namespace hexmoor::screens {

// Greys the board's top buttons to half transparency when a game starts in the tutorial (the
// tutorial's overlay keeps them out of reach), and gives them back their look when the tutorial
// ends during the game.
class DisableTopButtonsInTutorial : public platform::Component {
public:
    std::vector<platform::Ref<platform::Image>> topButtonsImages;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // A button that something else holds out of reach (a question, a bonus) keeps its grey.
    void TutorialEnded();
    // Sets the alpha of every image, keeping its colour.
    static void СhangeTransparencyButton(const std::vector<platform::Ref<platform::Image>>& images, float alpha);
};

}  // namespace hexmoor::screens

#pragma once
#include <vector>

#include "platform/core/Ref.h"

namespace hexmoor::platform {
class GameObject;
class Image;
class RectTransform;
}  // namespace hexmoor::platform

namespace hexmoor::screens {
class Tutorial;
}

namespace hexmoor::scenes {

// The tutorial's canvas, made in the first game scene and kept for the whole run: its instruction
// screens from the content (a short text on a card, the animated hand of the gesture, the thing to act
// on highlighted, the rest dimmed), the pictures of the bonus buttons and the two blocking overlays;
// and, in every game scene, the top-button greying and the start picture.
class TutorialUi {
public:
    // Makes the tutorial unless there is one already.
    static void Build();
    // The game scene's own parts: greys `topButtonsImages` in the tutorial, and the picture that fades
    // out when a game starts outside it.
    static void BuildGameParts(platform::GameObject* hudCanvas,
                               const std::vector<platform::Ref<platform::Image>>& topButtonsImages);
    // A thin frame with rounded corners, as the buttons and cards it goes round have, round the thing
    // to act on; the gesture sets its place and size.
    static platform::GameObject* BuildRing(platform::GameObject* screen);
    // The text cards of the instruction screens, each shown only with its screen.
    static const std::vector<platform::Ref<platform::RectTransform>>& Cards();

private:
    static std::vector<platform::Ref<platform::RectTransform>>& cards();
};

}  // namespace hexmoor::scenes

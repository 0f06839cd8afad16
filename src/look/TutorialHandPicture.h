#pragma once

namespace hexmoor::look {

// The pointing hand of the tutorial's gestures ("tutorialHand"), painted in code: a white glove with
// a dark outline, the tip of the index finger at (0.40, 0.06) of the picture.
class TutorialHandPicture {
public:
    static constexpr float kTipU = 0.40f;
    static constexpr float kTipV = 0.06f;
    static void Register();
};

}  // namespace hexmoor::look

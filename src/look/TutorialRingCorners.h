#pragma once
#include <string>

namespace hexmoor::look {

// The rounded corners of the tutorial's frame round the thing to act on, painted in code: a quarter
// of a white ring each, whose line is kLineShare of the corner's size, so that a corner of the
// frame's radius meets straight bars of the frame's line width.
class TutorialRingCorners {
public:
    static constexpr float kLineShare = 0.25f;
    enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };
    static std::string SpriteName(Corner corner);
    static void Register();
};

}  // namespace hexmoor::look

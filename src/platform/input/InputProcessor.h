#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputValue.h"

namespace hexmoor::platform {

// A value transform named in a binding or action: "scale(factor=2)", "invert", "clamp(min=0,max=1)",
// "scaleVector2(x=1,y=-1)", "invertVector2(invertX=false)", "normalizeVector2".
class InputProcessor {
public:
    // Parses a ";"-separated list; unknown names or bad parameters are reported in `error` and skipped.
    static std::vector<InputProcessor> ParseList(std::string_view text, std::string& error);

    const std::string& name() const { return name_; }
    InputValue Apply(InputValue value) const;

private:
    enum class Kind { Scale, ScaleVector2, Invert, InvertVector2, Clamp, NormalizeVector2 };
    Kind kind_ = Kind::Scale;
    std::string name_;
    float a_ = 1.0f;  // factor, x, min, invertX
    float b_ = 1.0f;  // y, max, invertY
};

}  // namespace hexmoor::platform

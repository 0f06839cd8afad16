/*
 * Measures text through one replaceable function and falls back to an estimate from character and
 * line counts while none is installed.
 */
#include "platform/ui/TextMeasure.h"

#include <algorithm>

namespace hexmoor::platform {

TextMeasure::Function& TextMeasure::function() {
    static Function f;
    return f;
}

glm::vec2 TextMeasure::Measure(std::string_view utf8, float pixelSize) {
    if (const Function& f = function()) return f(utf8, pixelSize);
    return Approximate(utf8, pixelSize);
}

void TextMeasure::SetFunction(Function f) { function() = std::move(f); }

glm::vec2 TextMeasure::Approximate(std::string_view utf8, float pixelSize) {
    size_t widest = 0, current = 0, lines = 1;
    for (unsigned char c : utf8) {
        if (c == '\n') {
            widest = std::max(widest, current);
            current = 0;
            ++lines;
        } else if ((c & 0xC0) != 0x80) {  // count code points, not continuation bytes
            ++current;
        }
    }
    // The last line has no newline to close it. "ab\nabcd" at 10 pixels has 4 characters at its
    // widest and 2 lines, so 22 by 24; empty text is 0 wide but one line high.
    widest = std::max(widest, current);
    return {static_cast<float>(widest) * 0.55f * pixelSize, static_cast<float>(lines) * 1.2f * pixelSize};
}

}  // namespace hexmoor::platform

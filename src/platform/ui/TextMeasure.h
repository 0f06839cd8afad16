#pragma once
#include <functional>
#include <string_view>

#include <glm/glm.hpp>

namespace hexmoor::platform {

// The size a text takes at a pixel height. Without a font (headless) an approximation is used;
// the renderer installs the exact metrics of its font.
class TextMeasure {
public:
    using Function = std::function<glm::vec2(std::string_view utf8, float pixelSize)>;

    static glm::vec2 Measure(std::string_view utf8, float pixelSize);
    // Null restores the approximation.
    static void SetFunction(Function function);
    // Widest line: 0.55 em a character; height: 1.2 em a line.
    static glm::vec2 Approximate(std::string_view utf8, float pixelSize);

private:
    static Function& function();
};

}  // namespace hexmoor::platform

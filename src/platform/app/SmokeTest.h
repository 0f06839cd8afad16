#pragma once
#include <string>

namespace hexmoor::platform {

// Opens the real window, draws a few frames of a small scene, saves a screenshot into a temporary
// file and checks that the picture is not blank. Returns the process exit code: 0 when it worked,
// 1 otherwise (with a message on stderr).
class SmokeTest {
public:
    static int Run(int width = 1280, int height = 720, const std::string& screenshotPath = "");
    // Whether a picture shows something: enough distinct colours and contrast.
    static bool LooksDrawn(const std::string& pngPath, std::string& why);
};

}  // namespace hexmoor::platform

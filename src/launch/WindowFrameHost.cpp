/*
 * Lets a script advance the open window one frame at a time, with input events pumped before the
 * step that may use them.
 */
#include "launch/WindowFrameHost.h"

#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace hexmoor::launch {

using namespace platform;

bool WindowFrameHost::Frame() {
    if (!window_.isOpen()) return false;
    window_.PumpEvents();
    window_.StepAndDraw(frameSeconds());
    // Checked again because the window may close or the game quit during this very frame.
    return window_.isOpen() && !Engine::Get().quitRequested();
}

bool WindowFrameHost::Screenshot(const std::string& path, std::string& why) {
    if (Renderer::SaveScreenshot(path)) return true;
    why = "could not save the screenshot to " + path;
    return false;
}

}  // namespace hexmoor::launch

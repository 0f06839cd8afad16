/*
 * Steps the engine by one fixed frame, then reads the quit request, so a request made during that
 * frame already returns false.
 */
#include "automation/FrameHost.h"

#include "platform/core/Engine.h"

namespace hexmoor::automation {

bool HeadlessFrameHost::Frame() {
    platform::Engine::Get().Step(frameSeconds());
    return !platform::Engine::Get().quitRequested();
}

}  // namespace hexmoor::automation

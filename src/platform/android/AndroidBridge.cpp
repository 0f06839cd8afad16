/*
 * Holds the one bridge of the process in a function-local static, which Current fills when it is
 * empty and Install replaces.
 */
#include "platform/android/AndroidBridge.h"

#include "platform/android/DesktopAndroidBridge.h"

namespace hexmoor::platform {

namespace {
std::unique_ptr<AndroidBridge>& Installed() {
    static std::unique_ptr<AndroidBridge> bridge;
    return bridge;
}
}  // namespace

AndroidBridge& AndroidBridge::Current() {
    auto& bridge = Installed();
    // Also runs again after Install was given none.
    if (!bridge) bridge = std::make_unique<DesktopAndroidBridge>();
    return *bridge;
}

void AndroidBridge::Install(std::unique_ptr<AndroidBridge> bridge) { Installed() = std::move(bridge); }

}  // namespace hexmoor::platform

/*
 * Stands in for the Java calls with invented handles and the answer no, and logs one line at the
 * first call other than Release.
 */
#include "platform/android/DesktopAndroidBridge.h"

#include "platform/core/Log.h"

namespace hexmoor::platform {

void DesktopAndroidBridge::SayOnce() {
    if (said_) return;
    said_ = true;
    Log::Info("Vibration: this desktop has no vibrator; vibrations are not felt");
}

AndroidBridge::Handle DesktopAndroidBridge::FindClass(const std::string&) {
    SayOnce();
    // Counting starts at 1, because 0 would mean that nothing was found.
    return next_++;
}

AndroidBridge::Handle DesktopAndroidBridge::CallStaticObject(Handle, const std::string&) {
    SayOnce();
    return next_++;
}

void DesktopAndroidBridge::Call(Handle, const std::string&, const std::vector<Value>&) { SayOnce(); }

bool DesktopAndroidBridge::CallBool(Handle, const std::string&) {
    SayOnce();
    return false;
}

}  // namespace hexmoor::platform

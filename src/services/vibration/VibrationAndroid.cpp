/*
 * Drives the vibration plugin through handles kept for the whole process. Each public call except
 * Reset goes through EnsureInitialized or is the set-up itself, so the first one fetches the
 * activity and the plugin object. Later calls reuse them until Reset lets them go.
 */
#include "services/vibration/VibrationAndroid.h"

#include <utility>

namespace hexmoor::services {

using platform::AndroidBridge;

namespace {

// Releases a handle when it goes out of scope, also when a call on the way throws.
class HandleGuard {
public:
    HandleGuard(AndroidBridge& bridge, AndroidBridge::Handle handle) : bridge_(bridge), handle_(handle) {}
    ~HandleGuard() { bridge_.Release(handle_); }
    HandleGuard(const HandleGuard&) = delete;
    HandleGuard& operator=(const HandleGuard&) = delete;
    AndroidBridge::Handle get() const { return handle_; }
    // Hands the handle to the caller and leaves 0 behind, so the destructor releases 0 instead of
    // the kept handle.
    AndroidBridge::Handle Keep() { return std::exchange(handle_, 0); }

private:
    AndroidBridge& bridge_;
    AndroidBridge::Handle handle_;
};

}  // namespace

void VibrationAndroid::Initialize() {
    AndroidBridge& bridge = AndroidBridge::Current();
    HandleGuard activityClass(bridge, bridge.FindClass(AndroidBridge::ACTIVITY_CLASS));
    HandleGuard activity(bridge, bridge.CallStaticObject(activityClass.get(), "getContext"));
    HandleGuard pluginClass(bridge, bridge.FindClass(PLUGIN_CLASS));
    HandleGuard plugin(bridge, bridge.CallStaticObject(pluginClass.get(), "Instance"));
    bridge.Call(plugin.get(), "Init", {activity.get()});
    const bool hasVibrator = bridge.CallBool(plugin.get(), "HasVibrator");
    const bool hasAmplitudeControl = bridge.CallBool(plugin.get(), "HasAmplitudeControl");
    // Runs after the last bridge call of the set-up: if one of those throws, the guards release
    // the new handles and the earlier state stays as it was. It must also precede the assignments
    // below, which would otherwise overwrite handles still held.
    Reset();
    mActivityContext = activity.Keep();
    mAndroidNativeVibratorJavaObject = plugin.Keep();
    mHasVibrator = hasVibrator;
    mHasAmplitudeControl = hasAmplitudeControl;
    mInitialized = true;
}

void VibrationAndroid::EnsureInitialized() {
    if (!mInitialized) Initialize();
}

bool VibrationAndroid::HasVibrator() {
    EnsureInitialized();
    return mHasVibrator;
}

bool VibrationAndroid::HasAmplitudeControl() {
    EnsureInitialized();
    return mHasAmplitudeControl;
}

void VibrationAndroid::Vibrate(int32_t milliseconds, int32_t amplitude) {
    EnsureInitialized();
    // The duration goes out as 64 bits and the amplitude as 32, so VibratePop sends an int64_t 55
    // and an int32_t 75.
    AndroidBridge::Current().Call(mAndroidNativeVibratorJavaObject, "VibrateOneShot",
                                  {static_cast<int64_t>(milliseconds), amplitude});
}

void VibrationAndroid::Vibrate(const std::vector<int64_t>& pattern, const std::vector<int32_t>& amplitudes,
                               int32_t repeat) {
    EnsureInitialized();
    AndroidBridge::Current().Call(mAndroidNativeVibratorJavaObject, "VibratePattern", {pattern, amplitudes, repeat});
}

void VibrationAndroid::Cancel() {
    // Even a cancel with nothing playing sets the plugin up first.
    EnsureInitialized();
    AndroidBridge::Current().Call(mAndroidNativeVibratorJavaObject, "CancelVibration", {});
}

void VibrationAndroid::Reset() {
    AndroidBridge& bridge = AndroidBridge::Current();
    // Each handle is zeroed as it is released, so a second Reset passes just 0 to Release.
    bridge.Release(std::exchange(mActivityContext, 0));
    bridge.Release(std::exchange(mAndroidNativeVibratorJavaObject, 0));
    mInitialized = mHasVibrator = mHasAmplitudeControl = false;
}

}  // namespace hexmoor::services

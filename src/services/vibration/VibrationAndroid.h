#pragma once
#include <cstdint>
#include <vector>

#include "platform/android/AndroidBridge.h"

namespace hexmoor::services {

// The native vibration plugin, driven through the Android bridge. It is set up on the first call of
// the process; a failed set-up is passed on to the caller and tried again on the next call.
class VibrationAndroid {
public:
    static constexpr const char* PLUGIN_CLASS = "com.orvandel.vibratorlibrary.VibrationManager";

    static inline platform::AndroidBridge::Handle mActivityContext = 0;
    static inline platform::AndroidBridge::Handle mAndroidNativeVibratorJavaObject = 0;
    static inline bool mInitialized = false;
    static inline bool mHasVibrator = false;
    static inline bool mHasAmplitudeControl = false;

    static void Initialize();
    static bool HasVibrator();
    static bool HasAmplitudeControl();
    static void Vibrate(int32_t milliseconds, int32_t amplitude);
    static void Vibrate(const std::vector<int64_t>& pattern, const std::vector<int32_t>& amplitudes, int32_t repeat);
    static void Cancel();

    // Releases the kept handles and forgets the set-up (a fresh process, for tests).
    static void Reset();

private:
    static void EnsureInitialized();
};

}  // namespace hexmoor::services

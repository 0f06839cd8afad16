#pragma once
#include "platform/android/AndroidBridge.h"

namespace hexmoor::platform {

// The bridge of a desktop run: there is no Android device behind it. Every class and object is found,
// every call succeeds and does nothing, and every yes/no question ("HasVibrator") is answered no; the
// first call says once in the log that this machine has no vibrator.
class DesktopAndroidBridge : public AndroidBridge {
public:
    Handle FindClass(const std::string& className) override;
    Handle CallStaticObject(Handle javaClass, const std::string& method) override;
    void Call(Handle object, const std::string& method, const std::vector<Value>& arguments) override;
    bool CallBool(Handle object, const std::string& method) override;
    void Release(Handle handle) override {}

private:
    void SayOnce();
    Handle next_ = 1;
    bool said_ = false;
};

}  // namespace hexmoor::platform

#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace hexmoor::platform {

// The way to Java classes on Android: classes and objects are reached through handles, and the calls
// are made by method name, as through JNI. A failed call throws AndroidBridge::Failure.
class AndroidBridge {
public:
    using Handle = uint64_t;  // 0: none
    using Value = std::variant<int32_t, int64_t, Handle, std::vector<int64_t>, std::vector<int32_t>>;
    struct Failure : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // The class of the running activity, whose static "getContext" gives the current activity.
    static constexpr const char* ACTIVITY_CLASS = "org.libsdl.app.SDLActivity";

    virtual ~AndroidBridge() = default;
    virtual Handle FindClass(const std::string& className) = 0;
    virtual Handle CallStaticObject(Handle javaClass, const std::string& method) = 0;
    virtual void Call(Handle object, const std::string& method, const std::vector<Value>& arguments) = 0;
    virtual bool CallBool(Handle object, const std::string& method) = 0;
    // Frees a class or object handle; none is ignored.
    virtual void Release(Handle handle) = 0;

    // The bridge of this process: the desktop one unless another was installed.
    static AndroidBridge& Current();
    // Installs a bridge (tests install a recording one); none brings the desktop bridge back.
    static void Install(std::unique_ptr<AndroidBridge> bridge);
};

}  // namespace hexmoor::platform

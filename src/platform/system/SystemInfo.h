#pragma once
#include <string>

namespace hexmoor::platform {

// What the running system says about itself.
class SystemInfo {
public:
    // The platform's name as services report it ("LinuxPlayer" here).
    static std::string PlatformName();
    // The kernel's description, "Linux 6.1.0-18-amd64" and the like.
    static std::string OperatingSystem();
    // Android's platform level (SDK_INT); -1 on a system that is not Android. Tests may set it.
    static inline int androidSdkLevel = -1;
};

}  // namespace hexmoor::platform

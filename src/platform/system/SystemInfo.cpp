/*
 * Answers with a fixed platform name and a kernel string that falls back to "Linux" when uname
 * fails.
 */
#include "platform/system/SystemInfo.h"

#include <sys/utsname.h>

namespace hexmoor::platform {

std::string SystemInfo::PlatformName() { return "LinuxPlayer"; }

std::string SystemInfo::OperatingSystem() {
    utsname name{};
    if (uname(&name) != 0) return "Linux";
    return std::string(name.sysname) + " " + name.release;
}

}  // namespace hexmoor::platform

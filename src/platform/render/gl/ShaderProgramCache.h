#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace hexmoor::platform {

// Linked shader programs kept between runs as the driver's own binaries (glGetProgramBinary), one
// file per program under the cache directory's "shaders". A file belongs to a key made of the two
// shader texts and the driver's name and version: a changed shader or another driver makes a file
// stale, and the program is compiled again and stored over it. Nothing here is needed: every failure
// (no such file, unreadable, damaged, foreign, refused by the driver) leaves the caller to compile.
class ShaderProgramCache {
public:
    // Whether the current context can hand out and take back program binaries.
    static bool Available();
    // The key of a program built from these sources by the current context's driver.
    static uint64_t Key(std::string_view vertexSource, std::string_view fragmentSource);
    // Fills `program` from the file of `name`; true when the driver took it and it is linked. A
    // missing file is no news; any other failure is logged once here.
    static bool Load(GLuint program, const std::string& name, uint64_t key);
    // Writes the linked `program`'s binary to the file of `name`; a failure is logged and ignored.
    static void Store(GLuint program, const std::string& name, uint64_t key);
    // The file of a program's binary.
    static std::string PathOf(const std::string& name);
};

}  // namespace hexmoor::platform

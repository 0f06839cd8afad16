/*
 * Saves linked programs as files and hands them back to the driver in a later run. Store fetches
 * the driver's binary and writes it behind a header; Load checks that header step by step before
 * the driver is given the binary, and the link status has the last word. Load and Store use the GL
 * binary functions without testing for them, so Available has to be asked first.
 */
#include "platform/render/gl/ShaderProgramCache.h"

#include <cstring>
#include <vector>

#include "platform/core/Log.h"
#include "platform/files/CacheDirectory.h"
#include "platform/files/CacheFileBytes.h"
#include "platform/files/FileSystem.h"

namespace hexmoor::platform {

namespace {
using Bytes = CacheFileBytes;

// The file: magic, key, binary format, binary length, checksum of the binary, then the binary.
constexpr char kMagic[8] = {'H', 'X', 'P', 'R', 'O', 'G', '1', '\0'};
// This puts the key at 8, the format at 16, the length at 20, the checksum at 24 and the binary at
// 32. Load reads at these offsets and Store appends in this order, so they must change together.
constexpr size_t kHeaderBytes = 8 + 8 + 4 + 4 + 8;


std::string_view GlText(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // A string_view must not be built from a null pointer, so a failed query counts as empty text.
    return text ? std::string_view(text) : std::string_view();
}

}  // namespace

bool ShaderProgramCache::Available() {
    // Epoxy gives the version as ten times major plus minor: 41 is GL 4.1, where program binaries
    // became core.
    if (epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_get_program_binary")) return false;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    // A driver may have the functions and still offer no format, and then nothing could be stored.
    return formats > 0;
}

uint64_t ShaderProgramCache::Key(std::string_view vertexSource, std::string_view fragmentSource) {
    uint64_t h = Bytes::kChecksumStart;
    for (std::string_view part : {std::string_view(kMagic, sizeof kMagic), vertexSource, fragmentSource, GlText(GL_VENDOR),
                                  GlText(GL_RENDERER), GlText(GL_VERSION), GlText(GL_SHADING_LANGUAGE_VERSION)})
        h = Bytes::Checksum(Bytes::Checksum(h, part), std::string_view("\0", 1));  // separated: "ab"+"c" differs from "a"+"bc"
    return h;
}

std::string ShaderProgramCache::PathOf(const std::string& name) { return CacheDirectory::path() + "/shaders/" + name + ".bin"; }

bool ShaderProgramCache::Load(GLuint program, const std::string& name, uint64_t key) {
    const std::string path = PathOf(name);
    if (!FileSystem::Exists(path)) return false;
    std::string bytes, error;
    auto fail = [&](const std::string& why, bool stale = false) {
        const std::string line = "Renderer: the cached program " + path + " " + why + "; compiling it again";
        if (stale) Log::Info(line);
        else Log::Warning(line);
        return false;
    };
    if (!FileSystem::ReadAll(path, bytes, error)) return fail("cannot be read (" + error + ")");
    // The size is tested first, so the reads at fixed offsets below stay inside the bytes.
    if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return fail("is not one");
    // Stale after a change of the shaders or of the driver: the usual way a cached program goes.
    if (Bytes::Get<uint64_t>(bytes, 8) != key) return fail("was made from other shaders or by another driver", true);
    const auto format = Bytes::Get<uint32_t>(bytes, 16);
    const auto length = Bytes::Get<uint32_t>(bytes, 20);
    // The subtraction cannot wrap after the size check above; a file of 132 bytes must state a
    // length of 100.
    if (length != bytes.size() - kHeaderBytes) return fail("is cut short or too long");
    const std::string_view binary(bytes.data() + kHeaderBytes, length);
    if (Bytes::Get<uint64_t>(bytes, 24) != Bytes::Checksum(Bytes::kChecksumStart, binary)) return fail("is damaged");
    glProgramBinary(program, format, binary.data(), static_cast<GLsizei>(length));
    GLint linked = 0;
    // A refused binary shows up as a failed link, just as a bad link of compiled shaders would.
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) return fail("is refused by the driver");
    return true;
}

void ShaderProgramCache::Store(GLuint program, const std::string& name, uint64_t key) {
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;  // the driver keeps none for this program
    std::vector<char> binary(static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, binary.data());
    if (written <= 0) return;
    // The driver may write less than it announced, so length and checksum cover just the bytes
    // written.
    const std::string_view payload(binary.data(), static_cast<size_t>(written));
    std::string bytes(kMagic, sizeof kMagic);
    Bytes::Put<uint64_t>(bytes, key);
    Bytes::Put<uint32_t>(bytes, format);
    Bytes::Put<uint32_t>(bytes, static_cast<uint32_t>(written));
    Bytes::Put<uint64_t>(bytes, Bytes::Checksum(Bytes::kChecksumStart, payload));
    bytes.append(payload);
    std::string error;
    if (!FileSystem::WriteAtomically(PathOf(name), bytes, error))
        Log::Warning("Renderer: cannot keep the compiled program " + name + " for the next start: " + error);
}

}  // namespace hexmoor::platform

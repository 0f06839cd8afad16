#pragma once
#include <string_view>

namespace hexmoor::platform {

// The renderer's shader texts by file name ("mesh.vert"), compiled into the program from
// src/platform/render/shaders with their shared routines spliced in (cmake/EmbedShaders.cmake).
class ShaderSources {
public:
    // The text, or none for an unknown name.
    static const char* Find(std::string_view name);
};

}  // namespace hexmoor::platform

#pragma once
#include <string>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace hexmoor::platform {

// One linked GL program made of two embedded shaders (ShaderSources), its uniform locations looked up
// once. Needs a current GL context. The linked program is kept between runs (ShaderProgramCache) and
// taken from there while the shaders and the driver stay the same.
class ShaderProgram {
public:
    // False (logged with the compiler's words) when a shader is unknown or does not compile or link.
    // `defines` ("#define NAME\n" lines) go in after each shader's #version line: variants of one text.
    bool Build(const char* vertexShader, const char* fragmentShader, const char* defines = "");
    void Release();
    bool built() const { return id_ != 0; }
    // Taken from the cache of an earlier run, not compiled.
    bool fromCache() const { return fromCache_; }
    void Use() const { glUseProgram(id_); }

    void Set(const char* name, const glm::mat4& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, float value);
    void Set(const char* name, int value);

private:
    GLint Location(const char* name);

    GLuint id_ = 0;
    bool fromCache_ = false;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace hexmoor::platform

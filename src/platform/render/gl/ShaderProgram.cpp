/*
 * Turns two named shader texts into one linked GL program and sets its uniforms. Build splices the
 * defines into both texts, asks the program cache for a ready binary, and otherwise compiles,
 * links and stores the result for later runs. The id stays 0 until one of these routes succeeds,
 * so a failed Build leaves the object empty. Set writes to whichever program is in use, so Use has
 * to come before it.
 */
#include "platform/render/gl/ShaderProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/gl/ShaderProgramCache.h"
#include "platform/render/gl/ShaderSources.h"

namespace hexmoor::platform {

namespace {
// The shader's text with `defines` after its #version line (which must stay first).
std::string WithDefines(const char* source, const char* defines) {
    const std::string text(source);
    if (!*defines) return text;
    // For "#version 330\nvoid main..." the newline is at 12 and body is 13, so the defines start
    // on the second line.
    const size_t body = text.find('\n') + 1;
    return text.substr(0, body) + defines + text.substr(body);
}

// "+NAME" for each "#define NAME" line: a variant's own name in the program cache.
std::string VariantSuffix(const char* defines) {
    std::string suffix;
    const std::string text(defines), marker = "#define ";
    // The name ends at a space or newline, so a value is left out: "#define A\n#define B 2\n"
    // gives "+A+B".
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
        at += marker.size();
        suffix.append(1, '+').append(text, at, text.find_first_of(" \n", at) - at);
    }
    return suffix;
}

GLuint Compile(GLenum type, const char* name, const std::string& source) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("Renderer: shader ") + name + " does not compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

bool ShaderProgram::Build(const char* vertexShader, const char* fragmentShader, const char* defines) {
    // Uniform locations belong to one linked program, so the old ones must go before another is
    // built.
    Release();
    const char* vertexSource = ShaderSources::Find(vertexShader);
    const char* fragmentSource = ShaderSources::Find(fragmentShader);
    for (const char* missing : {vertexSource ? nullptr : vertexShader, fragmentSource ? nullptr : fragmentShader})
        if (missing) Log::Error(std::string("Renderer: no shader named ") + missing);
    if (!vertexSource || !fragmentSource) return false;
    const std::string vertexText = WithDefines(vertexSource, defines), fragmentText = WithDefines(fragmentSource, defines);
    const std::string name = std::string(vertexShader) + "+" + fragmentShader + VariantSuffix(defines);
    const bool cached = ShaderProgramCache::Available();
    // Hashed after the defines are spliced in, so variants of one text get different keys.
    const uint64_t key = cached ? ShaderProgramCache::Key(vertexText, fragmentText) : 0;
    if (cached) {
        GLuint p = glCreateProgram();
        if (ShaderProgramCache::Load(p, name, key)) {
            id_ = p;
            fromCache_ = true;
            return true;
        }
        glDeleteProgram(p);  // a refused binary may leave the program in any state: start afresh
    }
    // Both are compiled even when the first fails, so one run logs the errors of both.
    GLuint v = Compile(GL_VERTEX_SHADER, vertexShader, vertexText), f = Compile(GL_FRAGMENT_SHADER, fragmentShader, fragmentText);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    // The hint has to be set before linking; it tells the driver that Store will ask for the
    // binary.
    if (cached) glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(p);
    // An attached shader is only marked here; GL frees it once the program is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("Renderer: shaders ") + vertexShader + " and " + fragmentShader + " do not link: " + log);
        glDeleteProgram(p);
        return false;
    }
    if (cached) ShaderProgramCache::Store(p, name, key);
    id_ = p;
    return true;
}

void ShaderProgram::Release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    locations_.clear();
    fromCache_ = false;
}

GLint ShaderProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint loc = glGetUniformLocation(id_, name);
    // A name the program has no active uniform for gives -1, which is kept as well; glUniform
    // calls silently ignore that location.
    locations_.emplace(name, loc);
    return loc;
}

void ShaderProgram::Set(const char* name, const glm::mat4& value) { glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, const glm::vec4& value) { glUniform4fv(Location(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, const glm::vec3& value) { glUniform3fv(Location(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, const glm::vec2& value) { glUniform2fv(Location(name), 1, glm::value_ptr(value)); }
void ShaderProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void ShaderProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }

}  // namespace hexmoor::platform

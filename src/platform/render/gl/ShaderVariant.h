#pragma once
#include "platform/render/gl/ShaderProgram.h"

namespace hexmoor::platform {

// A program linked when it is first drawn with, not before: each linked program holds about a
// megabyte of the driver's memory, and a run draws only some of a pass's variants. Ask for it where
// the scene's first frame does (from the program cache a link takes a few milliseconds). One that does
// not build (logged) is not tried again until Release.
class ShaderVariant {
public:
    // The arguments of ShaderProgram::Build; the texts must outlive the variant.
    ShaderVariant(const char* vertexShader, const char* fragmentShader, const char* defines = "")
        : vertex_(vertexShader), fragment_(fragmentShader), defines_(defines) {}

    // The linked program, or none when it does not build.
    ShaderProgram* Get();
    void Release();
    bool built() const { return program_.built(); }

private:
    const char* vertex_;
    const char* fragment_;
    const char* defines_;
    ShaderProgram program_;
    bool failed_ = false;
};

}  // namespace hexmoor::platform

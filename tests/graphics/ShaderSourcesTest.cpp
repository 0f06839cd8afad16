#include <string>

#include <gtest/gtest.h>

#include "platform/render/gl/ShaderSources.h"

using hexmoor::platform::ShaderSources;

// The shaders are compiled into the program with their shared routines spliced in, so a run needs no
// source tree (the render tests compile and draw with them).
TEST(ShaderSources, EveryShaderIsEmbeddedWhole) {
    for (const char* name : {"mesh.vert", "mesh.frag", "merged.vert", "merged.frag", "quad.vert", "quad.frag", "particle.vert",
                             "particle.frag", "sky.vert", "sky.frag"}) {
        SCOPED_TRACE(name);
        const char* text = ShaderSources::Find(name);
        ASSERT_NE(text, nullptr);
        const std::string s = text;
        EXPECT_EQ(s.rfind("#version 330 core\n", 0), 0u);
        EXPECT_EQ(s.find("#include"), std::string::npos);
    }
    // Both mesh programs light with the one routine.
    for (const char* name : {"mesh.vert", "merged.vert"})
        EXPECT_NE(std::string(ShaderSources::Find(name)).find("void LightVertex("), std::string::npos) << name;
    EXPECT_EQ(ShaderSources::Find("lighting.glsl"), nullptr);  // a part, not a shader
    EXPECT_EQ(ShaderSources::Find("nothing.vert"), nullptr);
}

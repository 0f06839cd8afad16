#version 330 core
in vec2 vPos;
out vec4 fragColor;
#include "sky.glsl"
void main() { fragColor = vec4(SkyAt(vPos), 1.0); }

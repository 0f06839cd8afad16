#version 330 core
// Interface rectangles, sprites, text and line ribbons: one vertex format, the mode picks the look.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aShape;   // local xy, half size xy
layout(location = 3) in vec2 aParams;  // corner radius, mode
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aExtra;   // outline colour for text
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vShape;
flat out vec2 vParams;
out vec4 vColor;
out vec4 vExtra;
void main() {
    vUv = aUv;
    vShape = aShape;
    vParams = aParams;
    vColor = aColor;
    vExtra = aExtra;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}

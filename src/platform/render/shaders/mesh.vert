#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iTint;
uniform mat4 uViewProj;
uniform float uSpecular;
uniform float uFlow;
uniform float uTime;
uniform int uUnlit;
uniform int uDoubleSided;
out vec2 vUv;
out vec4 vColor;
out vec4 vTint;
out vec3 vLight;   // ambient light (and the sun's without shadows), multiplied into the surface colour
#ifdef SHADOWS
out vec3 vSun;     // the sun's, multiplied in where it is not in shadow
out vec3 vShadow;  // the point in the sun's shadow map
#endif
out vec3 vSpec;    // highlight, added
out float vFog;
#include "lighting.glsl"
#include "shadow.glsl"
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(m) * aNormal);
    vec3 v = normalize(uCameraPos - w.xyz);
    if (uDoubleSided == 1 && dot(n, v) < 0.0) n = -n;
    vec3 sun;
    LightVertex(n, v, uSpecular, uUnlit == 1, vLight, sun, vSpec);
#ifdef SHADOWS
    vSun = sun;
    vShadow = ShadowCoord(w.xyz, n);
#else
    vLight += sun;
#endif
    vFog = FogAt(w.xyz);
    vUv = aUv - vec2(0.0, uTime * uFlow);
    vColor = aColor;
    vTint = iTint;
    gl_Position = uViewProj * w;
}

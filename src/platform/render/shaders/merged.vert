#version 330 core
// Meshes whose submeshes are all opaque surfaces: one draw for every instance, each vertex picking its
// slot's material from the material table by its submesh number.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iTint;
layout(location = 9) in float aSubmesh;
layout(location = 10) in vec2 iSlots;  // three 8-bit material numbers in each
uniform mat4 uViewProj;
uniform float uTime;
uniform sampler2D uMaterials;  // 4 texels a row, one row per material
out vec2 vUv;
out vec4 vColor;
out vec4 vTint;
out vec3 vLight;
out vec3 vSpec;
out float vFog;
flat out vec4 vMatColor;
flat out vec3 vSecondary;
flat out vec4 vEmissionLayer;
#include "lighting.glsl"
void main() {
    int slot = int(aSubmesh + 0.5);
    float pk = slot < 3 ? iSlots.x : iSlots.y;
    int k = slot - (slot < 3 ? 0 : 3);
    int index = int(mod(floor(pk / pow(256.0, float(k)) + 0.5 / 256.0), 256.0));
    vec4 m0 = texelFetch(uMaterials, ivec2(0, index), 0);
    vec4 m1 = texelFetch(uMaterials, ivec2(1, index), 0);
    vec4 m2 = texelFetch(uMaterials, ivec2(2, index), 0);
    vec4 m3 = texelFetch(uMaterials, ivec2(3, index), 0);
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(m) * aNormal);
    vec3 v = normalize(uCameraPos - w.xyz);
    LightVertex(n, v, m1.a, m3.z > 0.5, vLight, vSpec);
    vFog = FogAt(w.xyz);
    vUv = aUv * m3.xy - vec2(0.0, uTime * m3.w);
    vColor = aColor;
    vTint = iTint;
    vMatColor = m0;
    vSecondary = m1.rgb;
    vEmissionLayer = m2;
    gl_Position = uViewProj * w;
}

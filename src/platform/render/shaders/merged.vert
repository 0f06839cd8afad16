#version 330 core
// Meshes whose submeshes are all opaque surfaces: one draw for every instance, each vertex picking its
// slot's material from the material table by its submesh number. Everything that does not vary
// across a face is worked out here, so the fragment shader reads few inputs: the light (with the
// vertex colour, and the material colour when there is no texture to paint with) faded by the fog,
// what is added with the fog's colour, the texture's coordinates, and the painting colours.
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
uniform vec3 uFogColor;
uniform sampler2D uMaterials;  // two texels a row, one row per material (MaterialTable)
out vec2 vUv;
out vec3 vLight;     // multiplied into the surface colour, faded by the fog
out vec3 vAdded;     // highlight, emission and the object's tint faded by the fog, and the fog's colour
#ifdef SHADOWS
out vec3 vSunLight;  // the sun's share of the light (faded), multiplied in where it is not in shadow
out vec3 vShadow;    // the point in the sun's shadow map
#endif
flat out vec4 vMainLayer;  // the texture's main colour (white without one) and its layer (< 0: none)
flat out vec3 vSecondary;
#include "lighting.glsl"
#include "shadow.glsl"
// A colour of three 8-bit channels in a float's whole number (exact below 2^24).
vec3 Unpacked(float bits) {
    uint u = uint(bits);  // a whole number, so no rounding: 2^24 - 1 plus a half would round up to 2^24
    return vec3(float(u & 255u), float((u >> 8u) & 255u), float(u >> 16u)) / 255.0;
}
void main() {
    int slot = int(aSubmesh + 0.5);
    uint numbers = uint(slot < 3 ? iSlots.x : iSlots.y);  // whole numbers below 2^24: exact, taken as they are
    int index = int((numbers >> uint(8 * (slot < 3 ? slot : slot - 3))) & 255u);
    // Two fetches a vertex, not four: each costs the thread that runs a software rasteriser's
    // vertex stage far more than the arithmetic that unpacks them.
    vec4 colours = texelFetch(uMaterials, ivec2(0, index), 0);  // main, secondary, emission; specular (< 0: unlit)
    vec4 surface = texelFetch(uMaterials, ivec2(1, index), 0);  // layer (< 0: none), texture scale, flow
    vec3 mainColour = Unpacked(colours.x);
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(m) * aNormal);
    vec3 v = normalize(uCameraPos - w.xyz);
    vec3 ambient, sun, highlight;
    LightVertex(n, v, max(colours.w, 0.0), colours.w < 0.0, ambient, sun, highlight);
    bool textured = surface.x >= 0.0;
    vec3 paint = aColor.rgb * (textured ? vec3(1.0) : mainColour);
    // The fog mixes its colour in linearly: faded here, the fragment stage adds two products.
    float fog = FogAt(w.xyz), kept = 1.0 - fog;
#ifdef SHADOWS
    vLight = ambient * paint * kept;
    vSunLight = sun * paint * kept;
    vShadow = ShadowCoord(w.xyz, n);
#else
    vLight = (ambient + sun) * paint * kept;
#endif
    vAdded = (highlight + Unpacked(colours.z) + iTint.rgb) * kept + uFogColor * fog;
    vUv = aUv * surface.yz - vec2(0.0, uTime * surface.w);
    vMainLayer = vec4(textured ? mainColour : vec3(1.0), surface.x);
    vSecondary = Unpacked(colours.y);
    gl_Position = uViewProj * w;
}

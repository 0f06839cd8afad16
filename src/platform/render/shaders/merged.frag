#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vTint;
in vec3 vLight;
in vec3 vSpec;
in float vFog;
flat in vec4 vMatColor;
flat in vec3 vSecondary;
flat in vec4 vEmissionLayer;
uniform sampler2DArray uSurfaces;
uniform vec3 uFogColor;
out vec4 fragColor;
#include "surface.glsl"
void main() {
    vec4 base = vMatColor;
    if (vEmissionLayer.a >= 0.0) base.rgb = Painted(vSecondary, vMatColor.rgb, texture(uSurfaces, vec3(vUv, vEmissionLayer.a)));
    base *= vColor;
    fragColor = vec4(Shaded(base.rgb, vLight, vSpec, vEmissionLayer.rgb, vTint.rgb, uFogColor, vFog), vTint.a);
}

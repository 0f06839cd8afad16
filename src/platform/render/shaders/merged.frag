#version 330 core
in vec2 vUv;
in vec4 vLightFog;
in vec3 vAdded;
flat in vec4 vMainLayer;
flat in vec3 vSecondary;
uniform sampler2DArray uSurfaces;
uniform vec3 uFogColor;
out vec4 fragColor;
#include "surface.glsl"
void main() {
    vec3 base = vMainLayer.rgb;
    if (vMainLayer.a >= 0.0) base = Painted(vSecondary, vMainLayer.rgb, texture(uSurfaces, vec3(vUv, vMainLayer.a)));
    fragColor = vec4(mix(base * vLightFog.rgb + vAdded, uFogColor, vLightFog.a), 1.0);
}

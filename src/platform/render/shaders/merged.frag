#version 330 core
in vec2 vUv;
in vec4 vLightFog;
in vec3 vAdded;
#ifdef SHADOWS
in vec3 vSunLight;
in vec3 vShadow;
#endif
flat in vec4 vMainLayer;
flat in vec3 vSecondary;
uniform sampler2DArray uSurfaces;
uniform vec3 uFogColor;
out vec4 fragColor;
#include "surface.glsl"
#include "shadow.glsl"
void main() {
    vec3 base = vMainLayer.rgb;
    if (vMainLayer.a >= 0.0) base = Painted(vSecondary, vMainLayer.rgb, texture(uSurfaces, vec3(vUv, vMainLayer.a)));
    vec3 light = vLightFog.rgb;
#ifdef SHADOWS
    light += vSunLight * SunLight(vShadow);
#endif
    fragColor = vec4(mix(base * light + vAdded, uFogColor, vLightFog.a), 1.0);
}

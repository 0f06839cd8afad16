#version 330 core
in vec2 vUv;
in vec3 vLight;
in vec3 vAdded;
#ifdef SHADOWS
in vec3 vSunLight;
in vec3 vShadow;
#endif
flat in vec4 vMainLayer;
flat in vec3 vSecondary;
uniform sampler2DArray uSurfaces;
out vec4 fragColor;
#include "surface.glsl"
#include "shadow.glsl"
void main() {
    vec3 base = vMainLayer.rgb;
    if (vMainLayer.a >= 0.0) base = Painted(vSecondary, vMainLayer.rgb, texture(uSurfaces, vec3(vUv, vMainLayer.a)));
    vec3 light = vLight;
#ifdef SHADOWS
    light += vSunLight * SunLight(vShadow);
#endif
    fragColor = vec4(base * light + vAdded, 1.0);
}

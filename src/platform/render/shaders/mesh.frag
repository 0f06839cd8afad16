#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vTint;
in vec3 vLight;
#ifdef SHADOWS
in vec3 vSun;
in vec3 vShadow;
#endif
in vec3 vSpec;
in float vFog;
uniform vec4 uColor;
uniform vec4 uSecondary;
uniform vec3 uEmission;
uniform int uHasTexture;
uniform vec2 uTexScale;
uniform sampler2D uTex;
uniform vec3 uFogColor;
out vec4 fragColor;
#include "surface.glsl"
#include "shadow.glsl"
void main() {
    vec4 base = uColor;
    if (uHasTexture == 1) base.rgb = Painted(uSecondary.rgb, uColor.rgb, texture(uTex, vUv * uTexScale));
    base *= vColor;
#ifdef SHADOWS
    float sun = SunLight(vShadow);
    vec3 light = vLight + vSun * sun, highlight = vSpec * sun;
#else
    vec3 light = vLight, highlight = vSpec;
#endif
    fragColor = vec4(Shaded(base.rgb, light, highlight, uEmission, vTint.rgb, uFogColor, vFog), base.a * vTint.a);
}

#version 330 core
// The ground's pattern lit, shaded by the sun's shadows and beside the foot of what stands on it,
// fading into what lies behind it: the sky, or a plain colour.
in vec2 vUv;
in vec3 vLight;
in vec3 vAdded;
in float vAlpha;
#ifdef SHADOWS
in vec3 vSun;
in vec3 vShadow;
#endif
uniform vec4 uColor;
uniform vec4 uSecondary;
uniform float uDetail;  // how strongly the pattern shows
uniform sampler2D uTex;
uniform vec4 uViewport;  // the camera's pixels: corner, size
out vec4 fragColor;
#include "surface.glsl"
#include "shadow.glsl"
#include "sky.glsl"
#ifdef SHADOWS
uniform sampler2DShadow uContactMap;
uniform float uContactLift;   // depth of a few hundredths of a tile: what stands lower does not count
// How much of the ground round the point lies under something, from 0 to 1: one filtered lookup in
// the coarse map, a blur some tenths of a tile wide. The ground is shaded near the foot of what
// stands on it, as the sky's light is blocked there.
float Occlusion(vec3 c) { return ShadowMapped(c) * (1.0 - texture(uContactMap, vec3(c.xy, c.z - uContactLift))); }
#endif
void main() {
    vec3 base = mix(uColor.rgb, Painted(uSecondary.rgb, uColor.rgb, texture(uTex, vUv)), uDetail);
#ifdef SHADOWS
    float near = Occlusion(vShadow);
    vec3 light = vLight * (1.0 - 0.5 * near) + vSun * SunLight(vShadow) * (1.0 - 0.35 * near);
#else
    vec3 light = vLight;
#endif
    vec3 behind = SkyAt((gl_FragCoord.xy - uViewport.xy) / uViewport.zw * 2.0 - 1.0);
    fragColor = vec4(base * light + vAdded + behind * (1.0 - vAlpha), 1.0);
}

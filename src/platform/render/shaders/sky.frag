#version 330 core
in vec2 vPos;
in vec4 vNear;
in vec4 vFar;
uniform int uSolid;        // 1: the camera's plain background colour in place of the gradient
uniform vec3 uBackground;
out vec4 fragColor;
#include "sky.glsl"
#ifdef GROUND
// The level ground: where the pixel's ray meets it within its radius, the ground lit and shadowed as
// the meshes are, fading into the background towards its rim.
uniform vec3 uCentre;
uniform float uRadius;
uniform float uFade;    // share of the radius over which it fades out
uniform vec4 uColor;
uniform vec4 uSecondary;
uniform vec2 uTexScale;
uniform float uDetail;  // how strongly the pattern shows
uniform sampler2D uTex;
uniform vec3 uFogColor;
flat in vec3 vGroundAmbient;  // the level ground's light, the same everywhere (it has no highlight)
flat in vec3 vGroundSun;
#include "lighting.glsl"
#include "surface.glsl"
#include "shadow.glsl"
#ifdef SHADOWS
uniform sampler2DShadow uContactMap;
uniform float uContactTexel;  // one texel of it in texture coordinates
uniform float uContactLift;   // depth of a few hundredths of a tile: what stands lower does not count
// How much of the ground round the point lies under something, from 0 to 1: two filtered lookups in
// the coarse map, a blur some tenths of a tile wide. The ground is shaded near the foot of what
// stands on it, as the sky's light is blocked there.
float Occlusion(vec3 c) {
    vec3 q = vec3(c.xy, c.z - uContactLift);
    float t = 0.5 * uContactTexel;
    float lit = texture(uContactMap, q + vec3(t, t, 0.0)) + texture(uContactMap, q - vec3(t, t, 0.0));
    return ShadowMapped(c) * (1.0 - 0.5 * lit);
}
#endif

vec3 WithGround(vec3 behind) {
    vec3 from = vNear.xyz / vNear.w, to = vFar.xyz / vFar.w;
    float dy = to.y - from.y;
    float t = abs(dy) > 1e-6 ? (uCentre.y - from.y) / dy : -1.0;
    vec3 p = from + (to - from) * t;
    float alpha = (t > 0.0 && t < 1.0) ? 1.0 - smoothstep(1.0 - uFade, 1.0, length(p.xz - uCentre.xz) / uRadius) : 0.0;
    vec3 ambient = vGroundAmbient, sun = vGroundSun;
#ifdef SHADOWS
    vec3 shadow = ShadowCoord(p, vec3(0.0, 1.0, 0.0));
    // Beside the foot of what stands on the ground less of the sky reaches it: a soft contact shade.
    float near = Occlusion(shadow);
    vec3 light = ambient * (1.0 - 0.5 * near) + sun * SunLight(shadow) * (1.0 - 0.35 * near);
#else
    vec3 light = ambient + sun;
#endif
    vec3 base = mix(uColor.rgb, Painted(uSecondary.rgb, uColor.rgb, texture(uTex, p.xz * uTexScale)), uDetail);
    return mix(behind, Shaded(base, light, vec3(0.0), vec3(0.0), vec3(0.0), uFogColor, FogAt(p)), alpha);
}
#else
vec3 WithGround(vec3 behind) { return behind; }
#endif
void main() { fragColor = vec4(WithGround(uSolid == 1 ? uBackground : SkyAt(vPos)), 1.0); }

#version 330 core
// The level ground as a disc of rings round its centre (GroundPlane). Its light is the same all over,
// its place in the texture and in the shadow map is linear across it and its fog and fade into the
// background vary smoothly, so all of them are worked out here, once a vertex: the fragment stage
// reads the pattern and the shadow maps, adds two products and what lies behind.
layout(location = 0) in vec4 aRing;  // direction from the centre (x, z); share of the inner disc; share of the rim's fade
uniform mat4 uViewProj;
uniform vec3 uCentre;
uniform float uRadius;
uniform float uFade;    // share of the radius over which it fades out
uniform vec2 uTexScale;
uniform vec3 uFogColor;
out vec2 vUv;
out vec3 vLight;   // multiplied into the surface colour: faded and fogged (the sun's too without shadows)
out vec3 vAdded;   // fog, added
out float vAlpha;  // the ground's share of the pixel, the background's the rest
#ifdef SHADOWS
out vec3 vSun;     // the sun's share, multiplied in where it is not in shadow
out vec3 vShadow;  // the point in the sun's shadow map
#endif
#include "lighting.glsl"
#include "shadow.glsl"
void main() {
    float r = (aRing.z * (1.0 - uFade) + aRing.w * uFade) * uRadius;
    vec3 p = uCentre + vec3(aRing.x, 0.0, aRing.y) * r;
    vec3 up = vec3(0.0, 1.0, 0.0);
    vec3 ambient, sun, highlight;
    LightVertex(up, up, 0.0, false, ambient, sun, highlight);
    float alpha = 1.0 - smoothstep(0.0, 1.0, aRing.w);
    float fog = FogAt(p);
    float kept = alpha * (1.0 - fog);
#ifdef SHADOWS
    vLight = ambient * kept;
    vSun = sun * kept;
    vShadow = ShadowCoord(p, up);
#else
    vLight = (ambient + sun) * kept;
#endif
    vAdded = uFogColor * (fog * alpha);
    vAlpha = alpha;
    vUv = p.xz * uTexScale;
    gl_Position = uViewProj * vec4(p, 1.0);
}

#version 330 core
// A triangle over the whole view at the far end of the depth range: drawn after what is opaque, the
// background fills only the pixels nothing else has. With a ground, each pixel's ray into the world
// runs from its point on the near plane to the far plane (interpolated as homogeneous points), and
// the level ground's light is worked out once here.
uniform mat4 uInvViewProj;
out vec2 vPos;
out vec4 vNear;
out vec4 vFar;
#ifdef GROUND
flat out vec3 vGroundAmbient;
flat out vec3 vGroundSun;
#include "lighting.glsl"
#endif
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vPos = p;
    vNear = uInvViewProj * vec4(p, -1.0, 1.0);
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
#ifdef GROUND
    vec3 highlight;
    LightVertex(vec3(0.0, 1.0, 0.0), vec3(0.0, 1.0, 0.0), 0.0, false, vGroundAmbient, vGroundSun, highlight);
#endif
    gl_Position = vec4(p, 0.999999, 1.0);
}

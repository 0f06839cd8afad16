#version 330 core
layout(location = 0) in vec4 iPosSize;
layout(location = 1) in vec4 iColor;
layout(location = 2) in vec4 iVelRot;
layout(location = 3) in vec2 iLook;  // look, stretch
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
out vec2 vLocal;
out vec4 vColor;
flat out float vLook;
void main() {
    vec2 corner = vec2((gl_VertexID & 1) == 0 ? -1.0 : 1.0, (gl_VertexID & 2) == 0 ? -1.0 : 1.0);
    float a = radians(iVelRot.w);
    vec3 right = uCamRight, up = uCamUp;
    float lookId = iLook.x;
    vec2 c = corner;
    if (lookId < 0.5 || lookId > 1.5) {
        c = vec2(cos(a) * corner.x - sin(a) * corner.y, sin(a) * corner.x + cos(a) * corner.y);
    }
    vec3 offset = (right * c.x + up * c.y) * iPosSize.w * 0.5;
    if (lookId > 0.5 && lookId < 1.5) {
        // Drops stretch along their fall.
        vec3 v = iVelRot.xyz;
        float speed = length(v);
        vec3 dir = speed > 1e-4 ? v / speed : up;
        vec3 side = normalize(cross(dir, normalize(cross(right, up))) + right * 1e-4);
        offset = side * corner.x * iPosSize.w * 0.5 + dir * corner.y * iPosSize.w * (0.5 + iLook.y * speed);
    }
    vLocal = corner;
    vColor = iColor;
    // Particles right in front of the lens would be huge smears: they fade out as they come near.
    float depth = dot(iPosSize.xyz - uCamPos, uCamForward);
    vColor.a *= clamp((depth - 1.0) / 2.5, 0.0, 1.0);
    vLook = lookId;
    gl_Position = uViewProj * vec4(iPosSize.xyz + offset, 1.0);
}

#version 330 core
in vec2 vLocal;
in vec4 vColor;
flat in float vLook;
out vec4 fragColor;
void main() {
    int look = int(vLook + 0.5);
    float d = length(vLocal);
    float a;
    vec3 rgb = vColor.rgb;
    if (look == 0) {
        a = pow(max(1.0 - d, 0.0), 1.6);
    } else if (look == 1) {
        a = (1.0 - smoothstep(0.2, 0.9, abs(vLocal.x))) * (1.0 - smoothstep(0.6, 1.0, abs(vLocal.y)));
    } else if (look == 2) {
        a = 1.0 - smoothstep(0.55, 1.0, d);
        rgb = mix(rgb, vec3(1.0), 0.4 * (1.0 - d));
    } else if (look == 3) {
        float w = 0.62 * (1.0 - vLocal.y * vLocal.y);
        float edge = abs(vLocal.x) - w;
        a = 1.0 - smoothstep(-0.08, 0.02, edge);
        rgb *= 0.8 + 0.35 * smoothstep(0.0, 0.08, abs(vLocal.x));  // a darker vein down the middle
    } else if (look == 5) {
        // A splinter of three straight edges, broken along its length: one facet catches the light.
        float edge = max(max(dot(vLocal, vec2(0.929, 0.370)) - 0.42, dot(vLocal, vec2(-0.860, 0.510)) - 0.40),
                         dot(vLocal, vec2(-0.120, -0.993)) - 0.62);
        a = 1.0 - smoothstep(-0.06, 0.0, edge);
        rgb *= mix(0.8, 1.3, smoothstep(0.0, 0.06, vLocal.x - 0.04));
    } else {
        float ang = atan(vLocal.y, vLocal.x);
        float r = 0.35 + 0.55 * pow(abs(cos(ang * 2.0)), 8.0);
        a = 1.0 - smoothstep(r - 0.15, r, d);
        rgb = mix(rgb, vec3(1.0), max(0.0, 0.6 - d));
    }
    a *= vColor.a;
    if (a <= 0.003) discard;
    fragColor = vec4(rgb, a);
}

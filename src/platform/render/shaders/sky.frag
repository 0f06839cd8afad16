#version 330 core
in vec2 vPos;
uniform vec3 uTop;
uniform vec3 uBottom;
out vec4 fragColor;
void main() {
    float t = clamp(vPos.y * 0.5 + 0.5, 0.0, 1.0);
    vec3 c = mix(uBottom, uTop, smoothstep(0.0, 1.0, t));
    float vignette = 1.0 - 0.12 * dot(vPos * 0.7, vPos * 0.7);
    // Fine dither keeps the gradient from banding.
    float n = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) / 255.0;
    fragColor = vec4(c * vignette + n, 1.0);
}

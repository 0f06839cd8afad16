// The sky gradient from its bottom to its top colour, with a faint vignette, at a point of the view
// (-1 to 1 across and up). The ground fades into the same colour where it meets the sky.
uniform vec3 uTop;
uniform vec3 uBottom;

vec3 SkyAt(vec2 p) {
    float t = clamp(p.y * 0.5 + 0.5, 0.0, 1.0);
    vec3 c = mix(uBottom, uTop, smoothstep(0.0, 1.0, t));
    float vignette = 1.0 - 0.12 * dot(p * 0.7, p * 0.7);
    // Fine dither keeps the gradient from banding.
    float n = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453) / 255.0;
    return c * vignette + n;
}

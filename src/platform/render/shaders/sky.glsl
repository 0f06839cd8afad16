// The sky gradient from its bottom to its top colour, with a faint vignette, at a point of the view
// (-1 to 1 across and up). The ground fades into the same colour where it meets the sky, working it
// out itself, so that each pixel of the background is shaded once; before a plain background the
// ground passes both colours the same and no shade.
uniform vec3 uTop;
uniform vec3 uBottom;
uniform vec2 uSkyShade;  // the vignette's strength, the dither's (0 or 1)

vec3 SkyAt(vec2 p) {
    float t = clamp(p.y * 0.5 + 0.5, 0.0, 1.0);
    vec3 c = mix(uBottom, uTop, smoothstep(0.0, 1.0, t));
    float vignette = 1.0 - uSkyShade.x * dot(p * 0.7, p * 0.7);
    // Fine dither keeps the gradient from banding: interleaved gradient noise, a few products a pixel
    // where a sine costs a software rasteriser a polynomial.
    float n = fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) / 255.0;
    return c * vignette + n * uSkyShade.y;
}

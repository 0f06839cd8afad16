// The sun's shadow map. A receiver finds its point in the map in the vertex stage, nudged off its
// surface along the normal so that no face shades itself (no acne, and no gap under objects as a
// depth bias would leave); the fragment stage takes the lit share of a filtered lookup round the
// point (soft edges), fading out towards the border of the mapped area. Programs are built with and
// without SHADOWS: the software rasterizer runs every branch, so a view without shadows pays nothing.
#ifdef SHADOWS
uniform mat4 uShadowMatrix;  // world to the map's texture coordinates and depth
uniform float uShadowStrength;  // 0: no shadows
uniform float uShadowOffset;    // world units along the normal
uniform sampler2DShadow uShadowMap;

vec3 ShadowCoord(vec3 world, vec3 n) { return (uShadowMatrix * vec4(world + n * uShadowOffset, 1.0)).xyz; }

// 1 inside the mapped area, fading to 0 towards its border and beyond its depth range.
float ShadowMapped(vec3 c) {
    vec2 edge = min(c.xy, 1.0 - c.xy);
    return clamp(min(edge.x, edge.y) * 25.0, 0.0, 1.0) * step(c.z, 1.0);
}

// The share of the sun's light that reaches the point: one filtered lookup, a comparison with the
// four texels round it blended, so the edge is soft over a texel (a pixel or two on the screen, as
// the map is fitted to the view). Each lookup more costs every shadowed pixel in software.
float SunLight(vec3 c) { return 1.0 - uShadowStrength * ShadowMapped(c) * (1.0 - texture(uShadowMap, c)); }
#endif

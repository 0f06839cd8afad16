// A surface's colour from its pattern mask: red mixes the secondary colour into the main one, green
// darkens or lightens for detail.
vec3 Painted(vec3 secondary, vec3 main, vec4 mask) { return mix(secondary, main, mask.r) * (0.72 + 0.56 * mask.g); }

// The lit colour, fogged.
vec3 Shaded(vec3 base, vec3 light, vec3 highlight, vec3 emission, vec3 tint, vec3 fogColor, float fog) {
    vec3 col = base * light + highlight + emission + tint;
    return mix(col, fogColor, fog);
}

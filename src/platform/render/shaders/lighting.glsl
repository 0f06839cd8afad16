// The scene's light at a vertex: a sun with a little wrap, an ambient between the ground's and the
// sky's colour by the normal, a highlight, and distance fog. The meshes are low-poly and flat-shaded,
// so lighting per vertex looks the same as per pixel and keeps the software rasterizer's per-pixel
// work small.
uniform vec3 uLightDir;     // direction the light travels
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCameraPos;
uniform vec2 uFog;          // start, end

// `ambient` and `sun` are multiplied into the surface colour, `highlight` added to it; a shadow takes
// from the sun's two.
void LightVertex(vec3 n, vec3 v, float specular, bool unlit, out vec3 ambient, out vec3 sun, out vec3 highlight) {
    vec3 l = -uLightDir;
    float ndl = dot(n, l);
    float diffuse = max(ndl, 0.0) * 0.85 + max(ndl * 0.5 + 0.5, 0.0) * 0.15;  // a little wrap
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), 32.0) * specular * step(0.0, ndl);
    if (unlit) {
        ambient = vec3(1.0);
        sun = vec3(0.0);
        highlight = vec3(0.0);
    } else {
        ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
        sun = uLightColor * diffuse;
        highlight = uLightColor * spec;
    }
}

float FogAt(vec3 world) {
    float dist = length(uCameraPos - world);
    float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    return fog * fog * 0.85;
}

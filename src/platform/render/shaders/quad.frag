#version 330 core
in vec2 vUv;
in vec4 vShape;
flat in vec2 vParams;
in vec4 vColor;
in vec4 vExtra;
uniform sampler2D uFont;
uniform float uFontStretch;  // the font texture holds the atlas's top rows only
uniform sampler2D uSprite;
out vec4 fragColor;
// Signed distance to the rounded rect's edge, negative inside.
float RoundedDistance() {
    vec2 half_ = vShape.zw;
    float r = min(vParams.x, min(half_.x, half_.y));
    vec2 q = abs(vShape.xy) - (half_ - vec2(r));
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Inside(float d) {
    float aa = max(fwidth(d), 1e-5);
    return clamp(0.5 - d / aa, 0.0, 1.0);
}
float RoundedAlpha() { return Inside(RoundedDistance()); }
void main() {
    int mode = int(vParams.y + 0.5);
    vec4 c = vColor;
    if (mode == 0) {
        float d = RoundedDistance();
        if (vExtra.y > 0.5) {
            c.a *= 1.0 - Inside(d);  // the corners outside the rounding
        } else {
            c.a *= Inside(d);
            // An outline: one shape, so its line has no joints.
            if (vExtra.x > 0.0) c.a *= 1.0 - Inside(d + vExtra.x);
        }
    } else if (mode == 1) {
        c *= texture(uSprite, vUv);
        c.a *= RoundedAlpha();
    } else if (mode == 2) {
        float d = texture(uFont, vec2(vUv.x, vUv.y * uFontStretch)).r;
        float w = clamp(fwidth(d) * 0.7, 0.004, 0.25);
        float a = smoothstep(0.5 - w, 0.5 + w, d);
        if (vExtra.a > 0.0) {
            float o = smoothstep(0.32 - w, 0.32 + w, d);
            vec3 rgb = mix(vExtra.rgb, c.rgb, a);
            c = vec4(rgb, max(a * c.a, o * vExtra.a));
        } else {
            c.a *= a;
        }
    } else {
        float y = abs(vShape.y);
        float aa = max(fwidth(vShape.y), 1e-5);
        c.a *= clamp((1.0 - y) / aa, 0.0, 1.0);
    }
    if (c.a <= 0.002) discard;
    fragColor = c;
}

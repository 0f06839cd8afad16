#version 330 core
in vec2 vUv;
in vec4 vShape;
flat in vec2 vParams;
in vec4 vColor;
in vec4 vExtra;
uniform sampler2D uFont;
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
vec4 Rounded(vec4 c) {
    float d = RoundedDistance();
    if (vExtra.y > 0.5) {
        c.a *= 1.0 - Inside(d);  // the corners outside the rounding
    } else {
        c.a *= Inside(d);
        // An outline: one shape, so its line has no joints.
        if (vExtra.x > 0.0) c.a *= 1.0 - Inside(d + vExtra.x);
    }
    return c;
}
vec4 Sprite(vec4 c) {
    c *= texture(uSprite, vUv);
    c.a *= RoundedAlpha();
    return c;
}
vec4 Text(vec4 c) {
    float d = texture(uFont, vUv).r;
    float w = clamp(fwidth(d) * 0.7, 0.004, 0.25);
    float a = smoothstep(0.5 - w, 0.5 + w, d);
    if (vExtra.a > 0.0) {
        float o = smoothstep(0.32 - w, 0.32 + w, d);
        vec3 rgb = mix(vExtra.rgb, c.rgb, a);
        return vec4(rgb, max(a * c.a, o * vExtra.a));
    }
    c.a *= a;
    return c;
}
vec4 Ribbon(vec4 c) {
    float aa = max(fwidth(vShape.y), 1e-5);
    c.a *= clamp((1.0 - abs(vShape.y)) / aa, 0.0, 1.0);
    return c;
}
// The modes drawn in this batch, a bit each. A branch on a uniform is taken for the whole draw, where
// one on the mode of a pixel's quad runs for every pixel of a block in software: the outer tests
// spare the modes absent from the batch.
uniform int uModes;
bool Drawn(int mode) { return (uModes & (1 << mode)) != 0; }
void main() {
    int mode = int(vParams.y + 0.5);
    vec4 c = vColor;
    if (Drawn(0)) {
        if (mode == 0) c = Rounded(c);
    }
    if (Drawn(1)) {
        if (mode == 1) c = Sprite(c);
    }
    if (Drawn(2)) {
        if (mode == 2) c = Text(c);
    }
    if (Drawn(3)) {
        if (mode == 3) c = Ribbon(c);
    }
    if (c.a <= 0.002) discard;
    fragColor = c;
}

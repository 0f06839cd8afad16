#version 330 core
// Smooths the edges of a picture drawn with one sample a pixel, in two passes. The first (MARK) marks
// in the depth buffer the pixels where the luma round them varies, copying the picture as it goes
// (or, after a plain COPY of it, with the colour masked, over the parts holding meshes alone): a
// rasteriser on the processor runs every branch of a shader for all pixels of a block, so the second
// pass, drawn with a depth test against the marks, is how most of the picture (flat faces, the
// ground, the sky) is spared the costly part; so are the world's lines, sprites and labels, which
// leave the picture's alpha low where they cover it. In that pass the edge through it is found
// (across or along the rows, and on which side of the pixel), followed both ways to its ends, and the
// pixel takes a filtered look from across the edge as far as its place on the edge's run asks: near
// an end of a stair step it blends much, in its middle hardly. Lone bright or dark pixels (a thin
// line, a tiny detail) are softened by how much they stand out of their neighbourhood.
uniform sampler2D uScene;  // linear filtering: a look between two pixels reads their average
uniform vec2 uTexel;       // one pixel in texture coordinates
uniform vec2 uLast;        // the last pixel's column and row: neighbours off the picture repeat its edge
out vec4 fragColor;

// Below this contrast, absolute and relative to the brightest neighbour, nothing is an edge.
const float kMinContrast = 0.0625;
const float kRelativeContrast = 0.166;
const float kSubpixel = 0.5;  // how strongly lone pixels are softened
// The walk along an edge: a software rasteriser takes as many steps for a block of pixels as the
// longest walk in it needs, so it is short (eleven pixels each way), with a long last stride.
const int kSteps = 3;
const float kStride[kSteps] = float[](1.0, 2.0, 8.0);

float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
float LumaAt(ivec2 p, ivec2 offset) { return Luma(texelFetch(uScene, clamp(p + offset, ivec2(0), ivec2(uLast)), 0).rgb); }
float LumaAt(vec2 uv) { return Luma(textureLod(uScene, uv, 0.0).rgb); }

void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 picture = texelFetch(uScene, p, 0);
#ifdef COPY
    fragColor = vec4(picture.rgb, 1.0);
    return;
#endif
    vec3 centre = picture.rgb;
    float m = Luma(centre);
    float n = LumaAt(p, ivec2(0, 1)), s = LumaAt(p, ivec2(0, -1));
    float e = LumaAt(p, ivec2(1, 0)), w = LumaAt(p, ivec2(-1, 0));
    float hi = max(max(max(n, s), max(e, w)), m);
    float range = hi - min(min(min(n, s), min(e, w)), m);
#ifdef MARK
    fragColor = vec4(centre, 1.0);
    // What the world's overlays cover (alpha below one half) smooths its own edges.
    gl_FragDepth = range < max(kMinContrast, hi * kRelativeContrast) || picture.a < 0.5 ? 1.0 : 0.0;
#else
    float ne = LumaAt(p, ivec2(1, 1)), nw = LumaAt(p, ivec2(-1, 1));
    float se = LumaAt(p, ivec2(1, -1)), sw = LumaAt(p, ivec2(-1, -1));

    // An edge along the rows changes the luma most from row to row.
    float acrossRows = 2.0 * abs(n + s - 2.0 * m) + abs(ne + se - 2.0 * e) + abs(nw + sw - 2.0 * w);
    float acrossColumns = 2.0 * abs(e + w - 2.0 * m) + abs(ne + nw - 2.0 * n) + abs(se + sw - 2.0 * s);
    bool alongRows = acrossRows >= acrossColumns;
    float before = alongRows ? s : w, after = alongRows ? n : e;
    float gradientBefore = abs(before - m), gradientAfter = abs(after - m);
    bool towardsBefore = gradientBefore >= gradientAfter;
    float gradient = 0.25 * max(gradientBefore, gradientAfter);
    vec2 across = alongRows ? vec2(0.0, uTexel.y) : vec2(uTexel.x, 0.0);
    if (towardsBefore) across = -across;
    float edgeLuma = 0.5 * (m + (towardsBefore ? before : after));

    // Follow the edge both ways, on the line between this pixel and the one across it, until the
    // luma there leaves the edge's.
    vec2 uv = gl_FragCoord.xy * uTexel;
    vec2 onEdge = uv + 0.5 * across;
    vec2 along = alongRows ? vec2(uTexel.x, 0.0) : vec2(0.0, uTexel.y);
    vec2 forth = onEdge + along, back = onEdge - along;
    float deltaForth = LumaAt(forth) - edgeLuma, deltaBack = LumaAt(back) - edgeLuma;
    bool endForth = abs(deltaForth) >= gradient, endBack = abs(deltaBack) >= gradient;
    for (int i = 1; i < kSteps && !(endForth && endBack); ++i) {
        if (!endForth) {
            forth += along * kStride[i];
            deltaForth = LumaAt(forth) - edgeLuma;
            endForth = abs(deltaForth) >= gradient;
        }
        if (!endBack) {
            back -= along * kStride[i];
            deltaBack = LumaAt(back) - edgeLuma;
            endBack = abs(deltaBack) >= gradient;
        }
    }
    float toForth = alongRows ? forth.x - uv.x : forth.y - uv.y;
    float toBack = alongRows ? uv.x - back.x : uv.y - back.y;
    bool backNearer = toBack < toForth;
    float shift = 0.5 - min(toBack, toForth) / (toBack + toForth);
    // Only the end where the edge turns the centre's way pulls the pixel across.
    if (((backNearer ? deltaBack : deltaForth) < 0.0) == (m < edgeLuma)) shift = 0.0;

    float neighbourhood = (2.0 * (n + s + e + w) + ne + nw + se + sw) / 12.0;
    float lone = smoothstep(0.0, 1.0, clamp(abs(neighbourhood - m) / max(range, 1e-4), 0.0, 1.0));
    shift = max(shift, lone * lone * kSubpixel);
    fragColor = vec4(textureLod(uScene, uv + across * shift, 0.0).rgb, 1.0);
#endif
}

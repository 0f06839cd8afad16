#include "platform/render/Renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stb_image_write.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextureLibrary.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace hexmoor::platform {

namespace {

Renderer* gCurrent = nullptr;

const char* kMeshVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iTint;
uniform mat4 uViewProj;
uniform vec3 uLightDir;     // direction the light travels
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCameraPos;
uniform vec2 uFog;          // start, end
uniform float uSpecular;
uniform float uFlow;
uniform float uTime;
uniform int uUnlit;
uniform int uDoubleSided;
out vec2 vUv;
out vec4 vColor;
out vec4 vTint;
out vec3 vLight;   // diffuse and ambient light, multiplied into the surface colour
out vec3 vSpec;    // highlight, added
out float vFog;
// The meshes are low-poly and flat-shaded, so lighting per vertex looks the same as per pixel and
// keeps the software rasterizer's per-pixel work small.
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(m) * aNormal);
    vec3 v = normalize(uCameraPos - w.xyz);
    if (uDoubleSided == 1 && dot(n, v) < 0.0) n = -n;
    vec3 l = -uLightDir;
    float ndl = dot(n, l);
    float diffuse = max(ndl, 0.0) * 0.85 + max(ndl * 0.5 + 0.5, 0.0) * 0.15;  // a little wrap
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), 32.0) * uSpecular * step(0.0, ndl);
    if (uUnlit == 1) {
        vLight = vec3(1.0);
        vSpec = vec3(0.0);
    } else {
        vLight = ambient + uLightColor * diffuse;
        vSpec = uLightColor * spec;
    }
    float dist = length(uCameraPos - w.xyz);
    float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    vFog = fog * fog * 0.85;
    vUv = aUv - vec2(0.0, uTime * uFlow);
    vColor = aColor;
    vTint = iTint;
    gl_Position = uViewProj * w;
}
)";

const char* kMeshFS = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vTint;
in vec3 vLight;
in vec3 vSpec;
in float vFog;
uniform vec4 uColor;
uniform vec4 uSecondary;
uniform vec3 uEmission;
uniform int uHasTexture;
uniform vec2 uTexScale;
uniform sampler2D uTex;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = uColor;
    if (uHasTexture == 1) {
        vec4 t = texture(uTex, vUv * uTexScale);
        base.rgb = mix(uSecondary.rgb, uColor.rgb, t.r) * (0.72 + 0.56 * t.g);
    }
    base *= vColor;
    vec3 col = base.rgb * vLight + vSpec + uEmission + vTint.rgb;
    fragColor = vec4(mix(col, uFogColor, vFog), base.a * vTint.a);
}
)";

// Meshes whose submeshes are all opaque surfaces (a board of many like objects): one draw for every instance,
// each vertex picking its slot's material from the material table by its submesh number.
const char* kMergedVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 iM0;
layout(location = 5) in vec4 iM1;
layout(location = 6) in vec4 iM2;
layout(location = 7) in vec4 iM3;
layout(location = 8) in vec4 iTint;
layout(location = 9) in float aSubmesh;
layout(location = 10) in vec2 iSlots;  // three 8-bit material numbers in each
uniform mat4 uViewProj;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCameraPos;
uniform vec2 uFog;
uniform float uTime;
uniform sampler2D uMaterials;  // 4 texels a row, one row per material
out vec2 vUv;
out vec4 vColor;
out vec4 vTint;
out vec3 vLight;
out vec3 vSpec;
out float vFog;
flat out vec4 vMatColor;
flat out vec3 vSecondary;
flat out vec4 vEmissionLayer;
void main() {
    int slot = int(aSubmesh + 0.5);
    float pk = slot < 3 ? iSlots.x : iSlots.y;
    int k = slot - (slot < 3 ? 0 : 3);
    int index = int(mod(floor(pk / pow(256.0, float(k)) + 0.5 / 256.0), 256.0));
    vec4 m0 = texelFetch(uMaterials, ivec2(0, index), 0);
    vec4 m1 = texelFetch(uMaterials, ivec2(1, index), 0);
    vec4 m2 = texelFetch(uMaterials, ivec2(2, index), 0);
    vec4 m3 = texelFetch(uMaterials, ivec2(3, index), 0);
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    vec3 n = normalize(mat3(m) * aNormal);
    vec3 v = normalize(uCameraPos - w.xyz);
    vec3 l = -uLightDir;
    float ndl = dot(n, l);
    float diffuse = max(ndl, 0.0) * 0.85 + max(ndl * 0.5 + 0.5, 0.0) * 0.15;
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    float spec = pow(max(dot(n, h), 0.0), 32.0) * m1.a * step(0.0, ndl);
    if (m3.z > 0.5) {
        vLight = vec3(1.0);
        vSpec = vec3(0.0);
    } else {
        vLight = ambient + uLightColor * diffuse;
        vSpec = uLightColor * spec;
    }
    float dist = length(uCameraPos - w.xyz);
    float fog = clamp((dist - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    vFog = fog * fog * 0.85;
    vUv = aUv * m3.xy - vec2(0.0, uTime * m3.w);
    vColor = aColor;
    vTint = iTint;
    vMatColor = m0;
    vSecondary = m1.rgb;
    vEmissionLayer = m2;
    gl_Position = uViewProj * w;
}
)";

const char* kMergedFS = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vTint;
in vec3 vLight;
in vec3 vSpec;
in float vFog;
flat in vec4 vMatColor;
flat in vec3 vSecondary;
flat in vec4 vEmissionLayer;
uniform sampler2DArray uSurfaces;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = vMatColor;
    if (vEmissionLayer.a >= 0.0) {
        vec4 t = texture(uSurfaces, vec3(vUv, vEmissionLayer.a));
        base.rgb = mix(vSecondary, vMatColor.rgb, t.r) * (0.72 + 0.56 * t.g);
    }
    base *= vColor;
    vec3 col = base.rgb * vLight + vSpec + vEmissionLayer.rgb + vTint.rgb;
    fragColor = vec4(mix(col, uFogColor, vFog), vTint.a);
}
)";

const char* kQuadVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aShape;   // local xy, half size xy
layout(location = 3) in vec2 aParams;  // corner radius, mode
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aExtra;   // outline colour for text
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vShape;
flat out vec2 vParams;
out vec4 vColor;
out vec4 vExtra;
void main() {
    vUv = aUv;
    vShape = aShape;
    vParams = aParams;
    vColor = aColor;
    vExtra = aExtra;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

const char* kQuadFS = R"(#version 330 core
in vec2 vUv;
in vec4 vShape;
flat in vec2 vParams;
in vec4 vColor;
in vec4 vExtra;
uniform sampler2D uFont;
uniform sampler2D uSprite;
out vec4 fragColor;
float RoundedAlpha() {
    vec2 half_ = vShape.zw;
    float r = min(vParams.x, min(half_.x, half_.y));
    vec2 q = abs(vShape.xy) - (half_ - vec2(r));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    float aa = max(fwidth(d), 1e-5);
    return clamp(0.5 - d / aa, 0.0, 1.0);
}
void main() {
    int mode = int(vParams.y + 0.5);
    vec4 c = vColor;
    if (mode == 0) {
        c.a *= RoundedAlpha();
    } else if (mode == 1) {
        c *= texture(uSprite, vUv);
        c.a *= RoundedAlpha();
    } else if (mode == 2) {
        float d = texture(uFont, vUv).r;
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
)";

const char* kParticleVS = R"(#version 330 core
layout(location = 0) in vec4 iPosSize;
layout(location = 1) in vec4 iColor;
layout(location = 2) in vec4 iVelRot;
layout(location = 3) in vec2 iLook;  // look, stretch
uniform mat4 uViewProj;
uniform vec3 uCamRight;
uniform vec3 uCamUp;
uniform vec3 uCamPos;
uniform vec3 uCamForward;
out vec2 vLocal;
out vec4 vColor;
flat out float vLook;
void main() {
    vec2 corner = vec2((gl_VertexID & 1) == 0 ? -1.0 : 1.0, (gl_VertexID & 2) == 0 ? -1.0 : 1.0);
    float a = radians(iVelRot.w);
    vec3 right = uCamRight, up = uCamUp;
    float lookId = iLook.x;
    vec2 c = corner;
    if (lookId < 0.5 || lookId > 1.5) {
        c = vec2(cos(a) * corner.x - sin(a) * corner.y, sin(a) * corner.x + cos(a) * corner.y);
    }
    vec3 offset = (right * c.x + up * c.y) * iPosSize.w * 0.5;
    if (lookId > 0.5 && lookId < 1.5) {
        // Drops stretch along their fall.
        vec3 v = iVelRot.xyz;
        float speed = length(v);
        vec3 dir = speed > 1e-4 ? v / speed : up;
        vec3 side = normalize(cross(dir, normalize(cross(right, up))) + right * 1e-4);
        offset = side * corner.x * iPosSize.w * 0.5 + dir * corner.y * iPosSize.w * (0.5 + iLook.y * speed);
    }
    vLocal = corner;
    vColor = iColor;
    // Particles right in front of the lens would be huge smears: they fade out as they come near.
    float depth = dot(iPosSize.xyz - uCamPos, uCamForward);
    vColor.a *= clamp((depth - 1.0) / 2.5, 0.0, 1.0);
    vLook = lookId;
    gl_Position = uViewProj * vec4(iPosSize.xyz + offset, 1.0);
}
)";

const char* kParticleFS = R"(#version 330 core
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
)";

const char* kSkyVS = R"(#version 330 core
out vec2 vPos;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    vPos = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

const char* kSkyFS = R"(#version 330 core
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
)";

GLuint Compile(GLenum type, const char* src) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error(std::string("Renderer: shader does not compile: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint Link(const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) return 0;
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error(std::string("Renderer: shader program does not link: ") + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

struct QuadVertex {
    glm::vec3 pos;
    glm::vec2 uv;
    glm::vec4 shape;
    glm::vec2 params;
    glm::vec4 color;
    glm::vec4 extra;
};

struct QuadBatch {
    size_t first, count;
    GLuint sprite;
    bool clip;
    glm::vec4 clipRect;
};

struct Instance {
    glm::mat4 model;
    glm::vec4 tint;
};

struct MergedInstance {
    glm::mat4 model;
    glm::vec4 tint;
    glm::vec2 slots;
};

constexpr int kMaxMergedMaterials = 256;

struct ParticleInstance {
    glm::vec4 posSize;
    glm::vec4 color;
    glm::vec4 velRot;
    glm::vec2 look;
};

struct GpuMesh {
    std::weak_ptr<Mesh> source;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0, subVbo = 0;
    bool mergeable = false;  // every vertex belongs to one submesh, at most six of them
    size_t indexTotal = 0;
    std::vector<std::pair<size_t, size_t>> submeshes;  // first index, count
    glm::vec3 centre{0.0f};
    float radius = 0;
};

struct BatchKey {
    uint64_t mesh;
    size_t submesh;
    const Material* material;
    bool operator==(const BatchKey& o) const { return mesh == o.mesh && submesh == o.submesh && material == o.material; }
    bool operator<(const BatchKey& o) const {
        if (material != o.material) return material < o.material;
        if (mesh != o.mesh) return mesh < o.mesh;
        return submesh < o.submesh;
    }
};

struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
        size_t h = std::hash<uint64_t>()(k.mesh);
        h ^= std::hash<const void*>()(k.material) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        return h ^ (k.submesh * 0x100000001b3ull);
    }
};

struct FrustumPlanes {
    glm::vec4 p[6];
    bool Visible(const glm::vec3& c, float r) const {
        for (const auto& pl : p)
            if (glm::dot(glm::vec3(pl), c) + pl.w < -r) return false;
        return true;
    }
};

FrustumPlanes ExtractPlanes(const glm::mat4& m) {
    auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    FrustumPlanes f;
    f.p[0] = row(3) + row(0);
    f.p[1] = row(3) - row(0);
    f.p[2] = row(3) + row(1);
    f.p[3] = row(3) - row(1);
    f.p[4] = row(3) + row(2);
    f.p[5] = row(3) - row(2);
    for (auto& pl : f.p) pl /= glm::length(glm::vec3(pl));
    return f;
}

glm::vec3 Lighten(const glm::vec3& c, float amount) { return glm::mix(c, glm::vec3(1.0f), amount); }

}  // namespace

struct Renderer::Impl {
    bool ready = false;
    GLuint meshProgram = 0, quadProgram = 0, particleProgram = 0, skyProgram = 0;
    GLuint instanceVbo = 0, quadVao = 0, quadVbo = 0, particleVao = 0, particleVbo = 0, emptyVao = 0;
    GLuint fontTexture = 0, whiteTexture = 0;
    GLuint mergedProgram = 0, mergedVbo = 0, materialTexture = 0, surfaceArray = 0;
    std::unordered_map<std::string, int> surfaceLayer;
    std::vector<glm::vec4> materialRows;
    uint64_t fontVersion = 0, textureVersion = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes;
    std::unordered_map<std::string, GLuint> textures;
    std::set<std::string> missingTextures;
    std::unordered_map<std::string, GLint> uniformCache;
    Stats stats;
    int width = 0, height = 0;
    int64_t frame = 0;

    // Per camera scratch, kept between frames so its memory is reused.
    struct OpaqueBatch {
        BatchKey key;
        GpuMesh* mesh = nullptr;
        std::vector<Instance> list;
    };
    std::unordered_map<BatchKey, size_t, BatchKeyHash> batchIndex;
    std::vector<OpaqueBatch> batches;
    std::vector<size_t> batchOrder;
    std::vector<Instance> instances;
    struct MergedBatch {
        GpuMesh* mesh = nullptr;
        std::vector<MergedInstance> list;
    };
    std::unordered_map<uint64_t, size_t> mergedIndex;
    std::vector<MergedBatch> mergedBatches;
    std::vector<MergedInstance> mergedInstances;
    std::unordered_map<const Material*, int> materialIndex;
    std::vector<const Material*> materialList;
    std::vector<QuadVertex> quads;
    std::vector<QuadBatch> quadBatches;
    std::vector<ParticleInstance> particles;

    GLint U(GLuint program, const char* name) {
        std::string key = std::to_string(program) + name;
        auto it = uniformCache.find(key);
        if (it != uniformCache.end()) return it->second;
        GLint loc = glGetUniformLocation(program, name);
        uniformCache.emplace(key, loc);
        return loc;
    }

    bool Init() {
        meshProgram = Link(kMeshVS, kMeshFS);
        quadProgram = Link(kQuadVS, kQuadFS);
        particleProgram = Link(kParticleVS, kParticleFS);
        skyProgram = Link(kSkyVS, kSkyFS);
        mergedProgram = Link(kMergedVS, kMergedFS);
        if (!meshProgram || !quadProgram || !particleProgram || !skyProgram || !mergedProgram) return false;
        glGenBuffers(1, &mergedVbo);
        glGenTextures(1, &materialTexture);
        glBindTexture(GL_TEXTURE_2D, materialTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 4, kMaxMergedMaterials, 0, GL_RGBA, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenBuffers(1, &instanceVbo);
        glGenVertexArrays(1, &emptyVao);

        glGenVertexArrays(1, &quadVao);
        glGenBuffers(1, &quadVbo);
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        const GLsizei qs = sizeof(QuadVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, qs, (void*)offsetof(QuadVertex, pos));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, qs, (void*)offsetof(QuadVertex, uv));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, qs, (void*)offsetof(QuadVertex, shape));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, qs, (void*)offsetof(QuadVertex, params));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, qs, (void*)offsetof(QuadVertex, color));
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, qs, (void*)offsetof(QuadVertex, extra));

        glGenVertexArrays(1, &particleVao);
        glGenBuffers(1, &particleVbo);
        glBindVertexArray(particleVao);
        glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
        const GLsizei ps = sizeof(ParticleInstance);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, ps, (void*)offsetof(ParticleInstance, posSize));
        glVertexAttribDivisor(0, 1);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, ps, (void*)offsetof(ParticleInstance, color));
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, ps, (void*)offsetof(ParticleInstance, velRot));
        glVertexAttribDivisor(2, 1);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, ps, (void*)offsetof(ParticleInstance, look));
        glVertexAttribDivisor(3, 1);
        glBindVertexArray(0);

        glGenTextures(1, &fontTexture);
        glBindTexture(GL_TEXTURE_2D, fontTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, Font::kAtlasSize, Font::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);

        const uint8_t white[4] = {255, 255, 255, 255};
        glGenTextures(1, &whiteTexture);
        glBindTexture(GL_TEXTURE_2D, whiteTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        ready = true;
        return true;
    }

    void Release() {
        if (!ready) return;
        for (auto& [_, m] : meshes) FreeMesh(m);
        meshes.clear();
        for (auto& [_, t] : textures)
            if (t) glDeleteTextures(1, &t);
        textures.clear();
        GLuint bufs[] = {instanceVbo, quadVbo, particleVbo, mergedVbo};
        glDeleteBuffers(4, bufs);
        glDeleteTextures(1, &materialTexture);
        glDeleteTextures(1, &surfaceArray);
        surfaceArray = 0;
        textureVersion = 0;
        surfaceLayer.clear();
        GLuint vaos[] = {quadVao, particleVao, emptyVao};
        glDeleteVertexArrays(3, vaos);
        glDeleteTextures(1, &fontTexture);
        glDeleteTextures(1, &whiteTexture);
        for (GLuint p : {meshProgram, quadProgram, particleProgram, skyProgram, mergedProgram}) glDeleteProgram(p);
        uniformCache.clear();
        ready = false;
    }

    static void FreeMesh(GpuMesh& m) {
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.ibo) glDeleteBuffers(1, &m.ibo);
        if (m.subVbo) glDeleteBuffers(1, &m.subVbo);
        m.vao = m.vbo = m.ibo = m.subVbo = 0;
    }

    GpuMesh* Upload(const MeshPtr& mesh) {
        GpuMesh& g = meshes[mesh->id()];
        if (g.vao && g.version == mesh->version()) return &g;
        if (!mesh->IsValid()) {
            if (g.version != mesh->version()) Log::Error("Renderer: mesh '" + mesh->name + "' has inconsistent data; not drawn");
            g.version = mesh->version();
            FreeMesh(g);
            return nullptr;
        }
        FreeMesh(g);
        g.source = mesh;
        g.version = mesh->version();
        std::vector<float> v;
        v.reserve(mesh->vertexCount() * 12);
        for (size_t i = 0; i < mesh->vertexCount(); ++i) {
            const auto &p = mesh->positions[i], &n = mesh->normals[i];
            const auto& t = mesh->uvs[i];
            const auto& c = mesh->colors[i];
            v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y, c.r, c.g, c.b, c.a});
        }
        std::vector<uint32_t> idx;
        g.submeshes.clear();
        for (const auto& s : mesh->submeshes) {
            g.submeshes.emplace_back(idx.size(), s.size());
            idx.insert(idx.end(), s.begin(), s.end());
        }
        g.centre = (mesh->boundsMin() + mesh->boundsMax()) * 0.5f;
        g.radius = glm::length(mesh->boundsMax() - g.centre);
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(), GL_STATIC_DRAW);
        const GLsizei stride = 12 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)(8 * sizeof(float)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(), GL_STATIC_DRAW);
        for (GLuint a = 4; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        // Which submesh each vertex belongs to, for the one-draw path.
        g.indexTotal = idx.size();
        std::vector<float> owner(mesh->vertexCount(), -1.0f);
        g.mergeable = mesh->submeshes.size() <= 6;
        for (size_t sub = 0; sub < mesh->submeshes.size() && g.mergeable; ++sub)
            for (uint32_t i : mesh->submeshes[sub]) {
                if (owner[i] >= 0.0f && owner[i] != static_cast<float>(sub)) {
                    g.mergeable = false;
                    break;
                }
                owner[i] = static_cast<float>(sub);
            }
        if (g.mergeable) {
            glGenBuffers(1, &g.subVbo);
            glBindBuffer(GL_ARRAY_BUFFER, g.subVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(owner.size() * sizeof(float)), owner.data(), GL_STATIC_DRAW);
            glEnableVertexAttribArray(9);
            glVertexAttribPointer(9, 1, GL_FLOAT, GL_FALSE, sizeof(float), (void*)0);
            glVertexAttribDivisor(10, 1);  // enabled only while the one-draw path uses it
        }
        glBindVertexArray(0);
        return &g;
    }

    // The material numbers of a renderer's slots packed for the one-draw path; false when a slot
    // needs the general path (transparent, two-sided, a texture outside the surface array, too many).
    bool PackSlots(const MeshRenderer& r, const GpuMesh& g, glm::vec2& packed) {
        const auto& slots = r.sharedMaterials();
        int idx[6] = {0, 0, 0, 0, 0, 0};
        for (size_t s = 0; s < g.submeshes.size(); ++s) {
            const Material* m = slots[std::min(s, slots.size() - 1)].get();
            if (!m || m->transparent || m->color.a < 0.999f || m->doubleSided) return false;
            if (!m->texture.empty() && !surfaceLayer.count(m->texture)) return false;
            auto it = materialIndex.find(m);
            if (it == materialIndex.end()) {
                if (static_cast<int>(materialList.size()) >= kMaxMergedMaterials) return false;
                it = materialIndex.emplace(m, static_cast<int>(materialList.size())).first;
                materialList.push_back(m);
            }
            idx[s] = it->second;
        }
        packed = {static_cast<float>(idx[0] + idx[1] * 256 + idx[2] * 65536), static_cast<float>(idx[3] + idx[4] * 256 + idx[5] * 65536)};
        return true;
    }

    void UploadMaterialTable() {
        materialRows.clear();
        for (const Material* m : materialList) {
            auto layer = m->texture.empty() ? surfaceLayer.end() : surfaceLayer.find(m->texture);
            materialRows.push_back(m->color);
            materialRows.push_back(glm::vec4(glm::vec3(m->secondaryColor), m->specular));
            materialRows.push_back(glm::vec4(m->emission, layer == surfaceLayer.end() ? -1.0f : static_cast<float>(layer->second)));
            materialRows.push_back(glm::vec4(m->textureScale, m->unlit ? 1.0f : 0.0f, m->flow));
        }
        if (materialRows.empty()) return;
        glBindTexture(GL_TEXTURE_2D, materialTexture);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 4, static_cast<GLsizei>(materialList.size()), GL_RGBA, GL_FLOAT, materialRows.data());
    }

    void SweepMeshes() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.source.expired()) {
                FreeMesh(it->second);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Every surface pattern in one array, so many-material meshes draw in one call. Made again when the
    // library changed, with the single textures made from it.
    void SyncTextures() {
        if (textureVersion == TextureLibrary::version()) return;
        textureVersion = TextureLibrary::version();
        for (auto& [_, t] : textures)
            if (t) glDeleteTextures(1, &t);
        textures.clear();
        missingTextures.clear();
        surfaceLayer.clear();
        if (surfaceArray) glDeleteTextures(1, &surfaceArray);
        auto names = TextureLibrary::SurfaceNames();
        const int size = TextureLibrary::kSurfaceSize;
        glGenTextures(1, &surfaceArray);
        glBindTexture(GL_TEXTURE_2D_ARRAY, surfaceArray);
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, size, size, static_cast<GLsizei>(std::max<size_t>(names.size(), 1)), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
        for (size_t i = 0; i < names.size(); ++i) {
            PixelImage img = TextureLibrary::Generate(names[i]);
            if (img.width != size || img.height != size) continue;
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, static_cast<GLint>(i), size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
            surfaceLayer[names[i]] = static_cast<int>(i);
        }
        glGenerateMipmap(GL_TEXTURE_2D_ARRAY);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }

    GLuint Texture(const std::string& name) {
        if (name.empty()) return 0;
        auto it = textures.find(name);
        if (it != textures.end()) return it->second;
        PixelImage img = TextureLibrary::Generate(name);
        GLuint t = 0;
        if (img.empty()) {
            if (missingTextures.insert(name).second) Log::Warning("Renderer: no texture named '" + name + "'; drawn plain");
        } else {
            glGenTextures(1, &t);
            glBindTexture(GL_TEXTURE_2D, t);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
            glGenerateMipmap(GL_TEXTURE_2D);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);  // bilinear: half the cost in software
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        }
        textures.emplace(name, t);
        return t;
    }

    void SyncFont() {
        Font& f = Font::Default();
        if (f.atlasVersion() == fontVersion) return;
        fontVersion = f.atlasVersion();
        glBindTexture(GL_TEXTURE_2D, fontTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, Font::kAtlasSize, Font::kAtlasSize, GL_RED, GL_UNSIGNED_BYTE, f.atlas().data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }

    // ---- quads (interface, sprites, text, lines) ----
    void BeginQuadBatch(GLuint sprite, bool clip, const glm::vec4& clipRect) {
        if (!quadBatches.empty()) {
            QuadBatch& b = quadBatches.back();
            if (b.sprite == sprite && b.clip == clip && (!clip || b.clipRect == clipRect)) return;
            if (b.count == 0) {
                b = {quads.size(), 0, sprite, clip, clipRect};
                return;
            }
        }
        quadBatches.push_back({quads.size(), 0, sprite, clip, clipRect});
    }
    // A quad given by its centre and two half axes.
    void PushQuad(const glm::vec3& c, const glm::vec3& ax, const glm::vec3& ay, glm::vec2 half, const glm::vec4& uv,
                  float radius, float mode, const glm::vec4& color, const glm::vec4& extra = glm::vec4(0.0f)) {
        const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        QuadVertex v[4];
        for (int i = 0; i < 4; ++i) {
            glm::vec2 k = corners[i];
            v[i].pos = c + ax * k.x + ay * k.y;
            v[i].uv = {k.x < 0 ? uv.x : uv.z, k.y < 0 ? uv.y : uv.w};
            v[i].shape = {k.x * half.x, k.y * half.y, half.x, half.y};
            v[i].params = {radius, mode};
            v[i].color = color;
            v[i].extra = extra;
        }
        // Lines use local y in -1..1 across the ribbon.
        if (mode == 3.0f)
            for (int i = 0; i < 4; ++i) v[i].shape.y = corners[i].y;
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int i : order) quads.push_back(v[i]);
        quadBatches.back().count += 6;
    }
    void PushText(const std::string& text, float px, float align, const glm::vec3& origin, const glm::vec3& right,
                  const glm::vec3& up, float unitsPerPixel, const glm::vec4& color, const glm::vec4& outline) {
        auto glyphs = Font::Default().Layout(text, px, align);
        for (const auto& q : glyphs) {
            glm::vec2 centre{q.box.x + q.box.z * 0.5f, q.box.y + q.box.w * 0.5f};
            glm::vec3 c = origin + (right * centre.x + up * centre.y) * unitsPerPixel;
            PushQuad(c, right * (q.box.z * 0.5f * unitsPerPixel), up * (q.box.w * 0.5f * unitsPerPixel),
                     {q.box.z * 0.5f, q.box.w * 0.5f}, q.uv, 0.0f, 2.0f, color, outline);
        }
    }
    void FlushQuads(const glm::mat4& viewProj, const glm::vec4& viewportPx, bool depthTest) {
        if (quads.empty()) {
            quadBatches.clear();
            return;
        }
        SyncFont();
        glUseProgram(quadProgram);
        glUniformMatrix4fv(U(quadProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform1i(U(quadProgram, "uFont"), 0);
        glUniform1i(U(quadProgram, "uSprite"), 1);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, fontTexture);
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quads.size() * sizeof(QuadVertex)), quads.data(), GL_STREAM_DRAW);
        if (depthTest) glEnable(GL_DEPTH_TEST);
        else glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        for (const auto& b : quadBatches) {
            if (!b.count) continue;
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, b.sprite ? b.sprite : whiteTexture);
            if (b.clip) {
                glEnable(GL_SCISSOR_TEST);
                glScissor(static_cast<GLint>(b.clipRect.x), static_cast<GLint>(b.clipRect.y),
                          static_cast<GLsizei>(std::max(0.0f, b.clipRect.z)), static_cast<GLsizei>(std::max(0.0f, b.clipRect.w)));
            } else {
                glScissor(static_cast<GLint>(viewportPx.x), static_cast<GLint>(viewportPx.y), static_cast<GLsizei>(viewportPx.z),
                          static_cast<GLsizei>(viewportPx.w));
            }
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
            ++stats.drawCalls;
        }
        glActiveTexture(GL_TEXTURE0);
        glDepthMask(GL_TRUE);
        quads.clear();
        quadBatches.clear();
    }

    // ---- one camera ----
    void DrawCamera(Camera* cam) {
        glm::vec4 px = cam->pixelRect();
        if (px.z < 1 || px.w < 1) return;
        glViewport(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.z), static_cast<GLsizei>(px.w));
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(px.x), static_cast<GLint>(px.y), static_cast<GLsizei>(px.z), static_cast<GLsizei>(px.w));
        glm::vec3 bg = glm::vec3(cam->backgroundColor);
        switch (cam->clearFlags) {
            case Camera::ClearFlags::Skybox:
                glClear(GL_DEPTH_BUFFER_BIT);
                glDisable(GL_DEPTH_TEST);
                glDisable(GL_CULL_FACE);
                glDisable(GL_BLEND);
                glDepthMask(GL_FALSE);
                glUseProgram(skyProgram);
                glUniform3fv(U(skyProgram, "uTop"), 1, glm::value_ptr(bg * 0.92f));
                glUniform3fv(U(skyProgram, "uBottom"), 1, glm::value_ptr(Lighten(bg, 0.45f)));
                glBindVertexArray(emptyVao);
                glDrawArrays(GL_TRIANGLES, 0, 3);
                glDepthMask(GL_TRUE);
                break;
            case Camera::ClearFlags::SolidColor:
                glClearColor(bg.r, bg.g, bg.b, cam->backgroundColor.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case Camera::ClearFlags::Depth:
                glClear(GL_DEPTH_BUFFER_BIT);
                break;
            case Camera::ClearFlags::Nothing:
                break;
        }

        const glm::mat4 view = cam->worldToCameraMatrix();
        const glm::mat4 proj = cam->projectionMatrix();
        const glm::mat4 viewProj = proj * view;
        const FrustumPlanes frustum = ExtractPlanes(viewProj);
        const glm::vec3 camPos = cam->transform()->position();
        const glm::vec3 camFwd = cam->transform()->forward();
        const glm::vec3 camRight = cam->transform()->right();
        const glm::vec3 camUp = cam->transform()->up();
        const float pixelsPerUnitAtOne = px.w / (2.0f * std::tan(glm::radians(cam->fieldOfView) * 0.5f));

        // Lights: the first of each kind, or a late-afternoon sun and a blue sky.
        glm::vec3 lightDir = glm::normalize(glm::vec3(0.35f, -0.8f, 0.45f));
        glm::vec3 lightColor{0.86f, 0.80f, 0.70f};
        glm::vec3 sky{0.45f, 0.50f, 0.60f}, ground{0.27f, 0.25f, 0.21f};
        bool haveSun = false, haveAmbient = false;
        for (Light* l : RenderRegistry<Light>::items()) {
            if (!l->isActiveAndEnabled() || !cam->DrawsLayer(l->gameObject()->layer())) continue;
            if (l->type == Light::Type::Directional && !haveSun) {
                lightDir = glm::normalize(l->transform()->forward());
                lightColor = l->color * l->intensity;
                haveSun = true;
            } else if (l->type == Light::Type::Ambient && !haveAmbient) {
                sky = l->color * l->intensity;
                ground = l->groundColor * l->intensity;
                haveAmbient = true;
            }
        }

        // Gather the meshes: opaque ones grouped by material and mesh, transparent ones one by one.
        struct TransparentItem {
            float distance;
            GpuMesh* mesh;
            size_t submesh;
            const Material* material;
            size_t instance;
        };
        const auto gatherStart = std::chrono::steady_clock::now();
        batchIndex.clear();
        for (auto& b : batches) b.list.clear();
        size_t usedBatches = 0;
        mergedIndex.clear();
        for (auto& b : mergedBatches) b.list.clear();
        size_t usedMerged = 0;
        materialIndex.clear();
        materialList.clear();
        std::vector<TransparentItem> transparent;
        std::vector<Instance> transparentInstances;
        for (MeshRenderer* r : RenderRegistry<MeshRenderer>::items()) {
            GameObject* go = r->gameObject();
            if (!go->activeInHierarchy() || !r->enabled() || !cam->DrawsLayer(go->layer())) continue;
            MeshFilter* mf = r->filter();
            if (!mf || !mf->sharedMesh || r->materialCount() == 0) continue;
            GpuMesh* g = Upload(mf->sharedMesh);
            if (!g) continue;
            const glm::mat4 model = go->transform()->localToWorldMatrix();
            const glm::vec3 centre = glm::vec3(model * glm::vec4(g->centre, 1.0f));
            const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                          glm::length(glm::vec3(model[2]))});
            if (!frustum.Visible(centre, g->radius * scale)) {
                ++stats.culled;
                continue;
            }
            uint64_t meshId = mf->sharedMesh->id();
            if ((r->lodMinPixels > 0.0f || (r->lodMesh && r->lodPixels > 0.0f)) && !cam->orthographic) {
                float dist = std::max(glm::dot(centre - camPos, camFwd), 1e-3f);
                float pixels = 2.0f * g->radius * scale * pixelsPerUnitAtOne / dist;
                if (pixels < r->lodMinPixels) {
                    ++stats.culled;
                    continue;
                }
                if (r->lodMesh && pixels < r->lodPixels) {
                    if (GpuMesh* lod = Upload(r->lodMesh)) {
                        g = lod;
                        meshId = r->lodMesh->id();
                    }
                }
            }
            glm::vec2 packed;
            if (g->mergeable && r->alpha >= 0.999f && PackSlots(*r, *g, packed)) {
                auto [it, added] = mergedIndex.emplace(meshId, usedMerged);
                if (added) {
                    if (mergedBatches.size() <= usedMerged) mergedBatches.emplace_back();
                    mergedBatches[usedMerged].mesh = g;
                    ++usedMerged;
                }
                mergedBatches[it->second].list.push_back({model, glm::vec4(r->emissionBoost, 1.0f), packed});
                continue;
            }
            Instance inst{model, glm::vec4(r->emissionBoost, r->alpha)};
            const auto& slots = r->sharedMaterials();
            for (size_t s = 0; s < g->submeshes.size(); ++s) {
                if (g->submeshes[s].second == 0) continue;
                const Material* m = slots[std::min(s, slots.size() - 1)].get();
                if (!m) continue;
                if (m->transparent || r->alpha < 0.999f || m->color.a < 0.999f) {
                    transparentInstances.push_back(inst);
                    transparent.push_back({glm::dot(centre - camPos, camFwd), g, s, m, transparentInstances.size() - 1});
                } else {
                    BatchKey key{meshId, s, m};
                    auto [it, added] = batchIndex.emplace(key, usedBatches);
                    if (added) {
                        if (batches.size() <= usedBatches) batches.emplace_back();
                        batches[usedBatches].key = key;
                        batches[usedBatches].mesh = g;
                        ++usedBatches;
                    }
                    batches[it->second].list.push_back(inst);
                }
            }
        }

        stats.sceneMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gatherStart).count();
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glFrontFace(GL_CW);
        glUseProgram(meshProgram);
        glUniformMatrix4fv(U(meshProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(U(meshProgram, "uLightDir"), 1, glm::value_ptr(lightDir));
        glUniform3fv(U(meshProgram, "uLightColor"), 1, glm::value_ptr(lightColor));
        glUniform3fv(U(meshProgram, "uSky"), 1, glm::value_ptr(sky));
        glUniform3fv(U(meshProgram, "uGround"), 1, glm::value_ptr(ground));
        glUniform3fv(U(meshProgram, "uCameraPos"), 1, glm::value_ptr(camPos));
        glm::vec3 fog = Lighten(bg, 0.45f);
        glUniform3fv(U(meshProgram, "uFogColor"), 1, glm::value_ptr(fog));
        glm::vec2 fogRange = cam->orthographic ? glm::vec2(1e6f, 2e6f) : glm::vec2(cam->farClipPlane * 0.35f, cam->farClipPlane);
        glUniform2fv(U(meshProgram, "uFog"), 1, glm::value_ptr(fogRange));
        glUniform1i(U(meshProgram, "uTex"), 0);
        // Scaled game time, wrapped so float precision holds in long sessions (the flows are chosen so the
        // wrap moves the water by whole textures, without a jump); pausing stills the water.
        const float waterTime = static_cast<float>(std::fmod(Time::time, 1000.0));
        glUniform1f(U(meshProgram, "uTime"), waterTime);

        instances.clear();
        struct Draw {
            GpuMesh* mesh;
            size_t submesh;
            const Material* material;
            size_t first, count;
        };
        std::vector<Draw> draws;
        // Opaque batches by material then mesh, so material changes are few.
        batchOrder.resize(usedBatches);
        for (size_t i = 0; i < usedBatches; ++i) batchOrder[i] = i;
        std::sort(batchOrder.begin(), batchOrder.end(), [&](size_t a, size_t b) { return batches[a].key < batches[b].key; });
        for (size_t i : batchOrder) {
            const OpaqueBatch& b = batches[i];
            draws.push_back({b.mesh, b.key.submesh, b.key.material, instances.size(), b.list.size()});
            instances.insert(instances.end(), b.list.begin(), b.list.end());
        }
        std::stable_sort(transparent.begin(), transparent.end(),
                         [](const TransparentItem& a, const TransparentItem& b) { return a.distance > b.distance; });
        const size_t opaqueDraws = draws.size();
        for (const auto& t : transparent) {
            draws.push_back({t.mesh, t.submesh, t.material, instances.size(), 1});
            instances.push_back(transparentInstances[t.instance]);
        }
        if (!instances.empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(), GL_STREAM_DRAW);
        }
        bool mergedDone = false;
        auto drawMerged = [&] {
            if (mergedDone || usedMerged == 0) return;
            mergedDone = true;
            UploadMaterialTable();
            mergedInstances.clear();
            for (size_t i = 0; i < usedMerged; ++i)
                mergedInstances.insert(mergedInstances.end(), mergedBatches[i].list.begin(), mergedBatches[i].list.end());
            glUseProgram(mergedProgram);
            glUniformMatrix4fv(U(mergedProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform3fv(U(mergedProgram, "uLightDir"), 1, glm::value_ptr(lightDir));
            glUniform3fv(U(mergedProgram, "uLightColor"), 1, glm::value_ptr(lightColor));
            glUniform3fv(U(mergedProgram, "uSky"), 1, glm::value_ptr(sky));
            glUniform3fv(U(mergedProgram, "uGround"), 1, glm::value_ptr(ground));
            glUniform3fv(U(mergedProgram, "uCameraPos"), 1, glm::value_ptr(camPos));
            glUniform3fv(U(mergedProgram, "uFogColor"), 1, glm::value_ptr(fog));
            glUniform2fv(U(mergedProgram, "uFog"), 1, glm::value_ptr(fogRange));
            glUniform1f(U(mergedProgram, "uTime"), waterTime);
            glUniform1i(U(mergedProgram, "uMaterials"), 1);
            glUniform1i(U(mergedProgram, "uSurfaces"), 2);
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, materialTexture);
            glActiveTexture(GL_TEXTURE2);
            glBindTexture(GL_TEXTURE_2D_ARRAY, surfaceArray);
            glActiveTexture(GL_TEXTURE0);
            glEnable(GL_CULL_FACE);
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            glBindBuffer(GL_ARRAY_BUFFER, mergedVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mergedInstances.size() * sizeof(MergedInstance)), mergedInstances.data(),
                         GL_STREAM_DRAW);
            size_t first = 0;
            for (size_t i = 0; i < usedMerged; ++i) {
                const MergedBatch& b = mergedBatches[i];
                glBindVertexArray(b.mesh->vao);
                glBindBuffer(GL_ARRAY_BUFFER, mergedVbo);
                const size_t base = first * sizeof(MergedInstance);
                for (GLuint c = 0; c < 4; ++c)
                    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(MergedInstance), (void*)(base + c * sizeof(glm::vec4)));
                glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(MergedInstance), (void*)(base + offsetof(MergedInstance, tint)));
                glEnableVertexAttribArray(10);
                glVertexAttribPointer(10, 2, GL_FLOAT, GL_FALSE, sizeof(MergedInstance), (void*)(base + offsetof(MergedInstance, slots)));
                glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(b.mesh->indexTotal), GL_UNSIGNED_INT, (void*)0,
                                        static_cast<GLsizei>(b.list.size()));
                glDisableVertexAttribArray(10);
                ++stats.drawCalls;
                stats.instances += static_cast<int>(b.list.size());
                stats.triangles += static_cast<int64_t>(b.mesh->indexTotal / 3) * static_cast<int64_t>(b.list.size());
                first += b.list.size();
            }
            glBindVertexArray(0);
            glUseProgram(meshProgram);
        };
        if (opaqueDraws == 0) drawMerged();
        const Material* bound = nullptr;
        for (size_t i = 0; i < draws.size(); ++i) {
            const Draw& d = draws[i];
            if (i == opaqueDraws) {
                drawMerged();
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
                bound = nullptr;
            }
            if (d.material != bound) {
                const Material& m = *d.material;
                bound = d.material;
                glUniform4fv(U(meshProgram, "uColor"), 1, glm::value_ptr(m.color));
                glUniform4fv(U(meshProgram, "uSecondary"), 1, glm::value_ptr(m.secondaryColor));
                glUniform3fv(U(meshProgram, "uEmission"), 1, glm::value_ptr(m.emission));
                glUniform1f(U(meshProgram, "uSpecular"), m.specular);
                glUniform1i(U(meshProgram, "uUnlit"), m.unlit ? 1 : 0);
                glUniform2fv(U(meshProgram, "uTexScale"), 1, glm::value_ptr(m.textureScale));
                glUniform1f(U(meshProgram, "uFlow"), m.flow);
                GLuint tex = Texture(m.texture);
                glUniform1i(U(meshProgram, "uHasTexture"), tex ? 1 : 0);
                glActiveTexture(GL_TEXTURE0);
                glBindTexture(GL_TEXTURE_2D, tex ? tex : whiteTexture);
                glUniform1i(U(meshProgram, "uDoubleSided"), m.doubleSided ? 1 : 0);
                if (m.doubleSided) glDisable(GL_CULL_FACE);
                else glEnable(GL_CULL_FACE);
            }
            glBindVertexArray(d.mesh->vao);
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            const size_t base = d.first * sizeof(Instance);
            for (GLuint c = 0; c < 4; ++c)
                glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)(base + c * sizeof(glm::vec4)));
            glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), (void*)(base + offsetof(Instance, tint)));
            const auto& sub = d.mesh->submeshes[d.submesh];
            glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.second), GL_UNSIGNED_INT,
                                    (void*)(sub.first * sizeof(uint32_t)), static_cast<GLsizei>(d.count));
            ++stats.drawCalls;
            stats.instances += static_cast<int>(d.count);
            stats.triangles += static_cast<int64_t>(sub.second / 3) * static_cast<int64_t>(d.count);
        }
        drawMerged();
        glBindVertexArray(0);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

        // Lines, sprites and labels in the world.
        quads.clear();
        quadBatches.clear();
        BeginQuadBatch(0, false, {});
        const float pulsePhase = std::sin(static_cast<float>(Time::unscaledTime) * 4.0f) * 0.5f + 0.5f;
        for (LineRenderer* l : RenderRegistry<LineRenderer>::items()) {
            GameObject* go = l->gameObject();
            if (!go->activeInHierarchy() || !l->enabled() || !cam->DrawsLayer(go->layer()) || l->points.size() < 2) continue;
            const Transform* t = go->transform();
            std::vector<glm::vec3> pts;
            for (const auto& p : l->points) pts.push_back(l->useWorldSpace ? p : t->TransformPoint(p));
            glm::vec3 n = glm::normalize(l->useWorldSpace ? l->normal : t->TransformDirection(l->normal));
            glm::vec4 color = l->color;
            color.a *= 1.0f - l->pulse * pulsePhase;
            const size_t count = pts.size();
            const size_t segments = l->loop ? count : count - 1;
            auto side = [&](size_t a, size_t b) {
                glm::vec3 d = pts[b % count] - pts[a % count];
                glm::vec3 s = glm::cross(n, d);
                return glm::length(s) > 1e-8f ? glm::normalize(s) : glm::vec3(1, 0, 0);
            };
            auto miter = [&](size_t i) {
                const float hw = l->width * 0.5f;
                bool hasPrev = l->loop || i > 0, hasNext = l->loop || i + 1 < count;
                glm::vec3 sp = hasPrev ? side((i + count - 1) % count, i) : side(i, i + 1);
                glm::vec3 sn = hasNext ? side(i, i + 1) : sp;
                glm::vec3 m = sp + sn;
                if (glm::length(m) < 1e-6f) return sn * hw;
                m = glm::normalize(m);
                return m * (hw / std::max(0.25f, glm::dot(m, sn)));
            };
            for (size_t s = 0; s < segments; ++s) {
                size_t a = s, b = (s + 1) % count;
                glm::vec3 ma = miter(a), mb = miter(b);
                // Written as four vertices directly: the ribbon bends at its corners.
                QuadVertex v[4];
                const glm::vec3 p[4] = {pts[a] - ma, pts[b] - mb, pts[b] + mb, pts[a] + ma};
                const float y[4] = {-1, -1, 1, 1};
                for (int k = 0; k < 4; ++k) v[k] = {p[k], {0, 0}, {0, y[k], 1, 1}, {0, 3}, color, {0, 0, 0, 0}};
                const int order[6] = {0, 1, 2, 0, 2, 3};
                for (int k : order) quads.push_back(v[k]);
                quadBatches.back().count += 6;
            }
        }
        std::vector<SpriteRenderer*> sprites;
        for (SpriteRenderer* s : RenderRegistry<SpriteRenderer>::items()) {
            GameObject* go = s->gameObject();
            if (go->activeInHierarchy() && s->enabled() && cam->DrawsLayer(go->layer())) sprites.push_back(s);
        }
        std::stable_sort(sprites.begin(), sprites.end(), [&](SpriteRenderer* a, SpriteRenderer* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return glm::dot(a->transform()->position() - camPos, camFwd) > glm::dot(b->transform()->position() - camPos, camFwd);
        });
        for (SpriteRenderer* s : sprites) {
            const Transform* t = s->transform();
            glm::vec3 scale = t->lossyScale();
            glm::vec2 half = s->size * 0.5f * glm::vec2(std::abs(scale.x), std::abs(scale.y));
            glm::vec3 r = s->faceCamera ? camRight : t->right(), u = s->faceCamera ? camUp : t->up();
            GLuint tex = Texture(s->sprite);
            BeginQuadBatch(tex, false, {});
            PushQuad(t->position(), r * half.x, u * half.y, half, {0, 1, 1, 0}, s->cornerRadius * 2.0f * std::min(half.x, half.y),
                     tex ? 1.0f : 0.0f, s->color);
        }
        BeginQuadBatch(0, false, {});
        for (TextLabel* l : RenderRegistry<TextLabel>::items()) {
            GameObject* go = l->gameObject();
            if (!go->activeInHierarchy() || !l->enabled() || !cam->DrawsLayer(go->layer()) || l->text.empty()) continue;
            const Transform* t = l->transform();
            glm::vec3 r = l->faceCamera ? camRight : t->right(), u = l->faceCamera ? camUp : t->up();
            Font& f = Font::Default();
            const float px = Font::kBakeSize;
            const float unit = l->size * std::abs(t->lossyScale().y) / f.LineHeight(px);
            glm::vec2 block = f.MeasureBlock(l->text, px);
            const float align = l->align == TextLabel::Align::Left ? 0.0f : l->align == TextLabel::Align::Center ? 0.5f : 1.0f;
            // Centre the block vertically on the object.
            glm::vec3 origin = t->position() + u * ((block.y * 0.5f - f.Ascent(px)) * unit);
            PushText(l->text, px, align, origin, r, u, unit, l->color, l->outlineColor);
        }
        FlushQuads(viewProj, px, true);

        // Particles last, over everything they are in front of.
        particles.clear();
        for (ParticleSystem* ps : RenderRegistry<ParticleSystem>::items()) {
            GameObject* go = ps->gameObject();
            if (!go->activeInHierarchy() || !ps->enabled() || !cam->DrawsLayer(go->layer())) continue;
            const glm::mat4 toWorld = ps->worldSpace ? glm::mat4(1.0f) : go->transform()->localToWorldMatrix();
            const float lookId = static_cast<float>(static_cast<int>(ps->look));
            for (const auto& p : ps->particles()) {
                float life = p.age / p.lifetime;
                float fade = std::min(ps->fadeIn > 0 ? life / ps->fadeIn : 1.0f, ps->fadeOut > 0 ? (1.0f - life) / ps->fadeOut : 1.0f);
                fade = std::clamp(fade, 0.0f, 1.0f);
                glm::vec3 pos = glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
                glm::vec3 vel = glm::vec3(toWorld * glm::vec4(p.velocity, 0.0f));
                particles.push_back({glm::vec4(pos, p.size), glm::vec4(glm::vec3(p.color), p.color.a * fade), glm::vec4(vel, p.rotation),
                                     glm::vec2(lookId, ps->stretch)});
            }
        }
        if (!particles.empty()) {
            glUseProgram(particleProgram);
            glUniformMatrix4fv(U(particleProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform3fv(U(particleProgram, "uCamRight"), 1, glm::value_ptr(camRight));
            glUniform3fv(U(particleProgram, "uCamUp"), 1, glm::value_ptr(camUp));
            glUniform3fv(U(particleProgram, "uCamPos"), 1, glm::value_ptr(camPos));
            glUniform3fv(U(particleProgram, "uCamForward"), 1, glm::value_ptr(camFwd));
            glBindVertexArray(particleVao);
            glBindBuffer(GL_ARRAY_BUFFER, particleVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles.size() * sizeof(ParticleInstance)), particles.data(), GL_STREAM_DRAW);
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            glDisable(GL_CULL_FACE);
            glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
            ++stats.drawCalls;
            glDepthMask(GL_TRUE);
            glBindVertexArray(0);
        }
    }

    void DrawInterface(const UiDrawList& list) {
        if (list.items.empty()) return;
        glViewport(0, 0, width, height);
        const glm::mat4 ortho = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height), -1.0f, 1.0f);
        quads.clear();
        quadBatches.clear();
        Font& f = Font::Default();
        for (const UiDrawItem& it : list.items) {
            if (it.color.a <= 0.0f) continue;
            const glm::vec2 half{it.rect.z * 0.5f, it.rect.w * 0.5f};
            if (half.x <= 0 || half.y <= 0) continue;
            const glm::vec3 centre{it.rect.x + half.x, it.rect.y + half.y, 0.0f};
            if (it.kind == UiDrawItem::Kind::Rect) {
                GLuint tex = Texture(it.sprite);
                BeginQuadBatch(tex, it.clip, it.clipRect);
                PushQuad(centre, {half.x, 0, 0}, {0, half.y, 0}, half, {0, 1, 1, 0}, it.cornerRadius, tex ? 1.0f : 0.0f, it.color);
            } else if (!it.text.empty()) {
                BeginQuadBatch(0, it.clip, it.clipRect);
                const std::string wrapped = it.wrap ? f.Wrap(it.text, it.fontSize, it.rect.z) : std::string();
                const std::string& text = it.wrap ? wrapped : it.text;
                glm::vec2 block = f.MeasureBlock(text, it.fontSize);
                float align = it.align == UiDrawItem::Align::Left ? 0.0f : it.align == UiDrawItem::Align::Center ? 0.5f : 1.0f;
                float x = it.rect.x + it.rect.z * align;
                // The block's top sits an ascent above the first baseline.
                const float top = it.valign == UiDrawItem::VAlign::Top      ? it.rect.y + it.rect.w
                                  : it.valign == UiDrawItem::VAlign::Bottom ? it.rect.y + block.y
                                                                            : centre.y + block.y * 0.5f;
                float baseline = top - f.Ascent(it.fontSize);
                PushText(text, it.fontSize, align, {std::round(x), std::round(baseline), 0}, {1, 0, 0}, {0, 1, 0}, 1.0f, it.color,
                         glm::vec4(0.0f));
            }
        }
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        FlushQuads(ortho, {0, 0, static_cast<float>(width), static_cast<float>(height)}, false);
    }

    void Frame(int w, int h) {
        width = w;
        height = h;
        stats = {};
        SyncTextures();
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, w, h);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClearDepth(1.0);
        glDepthMask(GL_TRUE);
        auto cams = Camera::allCameras();
        // Clearing costs a full pass in software; the first camera does it when it covers the screen.
        const bool firstCovers = !cams.empty() && cams[0]->pixelRect() == glm::vec4(0, 0, w, h) &&
                                 (cams[0]->clearFlags == Camera::ClearFlags::Skybox || cams[0]->clearFlags == Camera::ClearFlags::SolidColor);
        if (!firstCovers) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (cams.empty()) {
            // No camera: a calm sky rather than black, as the engine's default view.
            glClearColor(0.53f, 0.74f, 0.90f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        for (Camera* c : cams) DrawCamera(c);
        glDisable(GL_SCISSOR_TEST);
        DrawInterface(Renderer::uiDrawList());
        glDisable(GL_SCISSOR_TEST);
        if (++frame % 300 == 0) SweepMeshes();
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
    Shutdown();
}

bool Renderer::Initialize() {
    if (impl_->ready) return true;
    if (!impl_->Init()) {
        impl_->Release();
        return false;
    }
    gCurrent = this;
    return true;
}

void Renderer::Shutdown() {
    impl_->Release();
    if (gCurrent == this) gCurrent = nullptr;
}

bool Renderer::initialized() const { return impl_->ready; }

void Renderer::RenderFrame(int width, int height) {
    if (!impl_->ready) return;
    impl_->Frame(width > 0 ? width : Screen::width, height > 0 ? height : Screen::height);
}

const Renderer::Stats& Renderer::stats() const { return impl_->stats; }

PixelImage Renderer::ReadPixels() const {
    PixelImage img;
    if (!impl_->ready || impl_->width <= 0 || impl_->height <= 0) return img;
    img.width = impl_->width;
    img.height = impl_->height;
    std::vector<uint8_t> raw(static_cast<size_t>(img.width) * img.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    img.pixels.resize(raw.size());
    const size_t row = static_cast<size_t>(img.width) * 4;
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.pixels[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(img.height - 1 - y) * row], row);
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;  // the window is opaque
    return img;
}

Renderer* Renderer::Current() { return gCurrent; }

UiDrawList& Renderer::uiDrawList() {
    static UiDrawList list;
    return list;
}

bool Renderer::WritePng(const PixelImage& image, const std::string& path) {
    if (image.empty()) return false;
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
        Log::Error("Screenshot: cannot write " + path);
        return false;
    }
    return true;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    Renderer* r = Current();
    if (!r || !r->initialized()) {
        Log::Error("Screenshot: no window to take it from (headless run)");
        return false;
    }
    r->RenderFrame(r->impl_->width > 0 ? r->impl_->width : Screen::width, r->impl_->height > 0 ? r->impl_->height : Screen::height);
    if (!WritePng(r->ReadPixels(), path)) return false;
    Log::Info("Screenshot saved: " + path);
    return true;
}

}  // namespace hexmoor::platform

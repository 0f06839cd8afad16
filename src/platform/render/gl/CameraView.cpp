/*
 * Gathers what a camera sees into one plain value, so that its passes read the same matrices,
 * light and fog. CameraView::Of reads the camera and its transform, then searches the light and
 * ground registries through two helpers, and SetSceneUniforms copies the result into a shader
 * program. Of leaves the shadow part at its defaults (strength 0), so it must be filled in before
 * SetSceneUniforms if shadows are to show.
 */
#include "platform/render/gl/CameraView.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/GroundPlane.h"
#include "platform/render/Light.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/ShadowPass.h"

namespace hexmoor::platform {

namespace {
// The fallback light is written first and then overwritten, each kind on its own: a scene with
// just an ambient light keeps the fallback sun. Registry order decides which light of a kind wins.
void FindLights(const Camera& cam, CameraView& v) {
    v.lightDir = glm::normalize(glm::vec3(0.35f, -0.8f, 0.45f));
    v.lightColor = {0.86f, 0.80f, 0.70f};
    v.sky = {0.45f, 0.50f, 0.60f};
    v.ground = {0.27f, 0.25f, 0.21f};
    bool haveSun = false, haveAmbient = false;
    for (Light* l : RenderRegistry<Light>::items()) {
        if (!l->isActiveAndEnabled() || !cam.DrawsLayer(l->gameObject()->layer())) continue;
        if (l->type == Light::Type::Directional && !haveSun) {
            v.lightDir = glm::normalize(l->transform()->forward());
            v.lightColor = l->color * l->intensity;
            // The fallback sun never gets here, so its strength stays 0 and it casts no shadows.
            if (l->shadows != Light::Shadows::None) v.sunShadowStrength = glm::clamp(l->shadowStrength, 0.0f, 1.0f);
            haveSun = true;
        } else if (l->type == Light::Type::Ambient && !haveAmbient) {
            v.sky = l->color * l->intensity;
            v.ground = l->groundColor * l->intensity;
            haveAmbient = true;
        }
    }
}

// A ground without a material or with no radius is passed over, so a later usable one can still be
// chosen.
const GroundPlane* FindGround(const Camera& cam) {
    for (GroundPlane* g : RenderRegistry<GroundPlane>::items())
        if (g->isActiveAndEnabled() && g->material && g->radius > 0.0f && cam.DrawsLayer(g->gameObject()->layer())) return g;
    return nullptr;
}
}  // namespace

CameraView CameraView::Of(Camera* cam) {
    CameraView v;
    v.camera = cam;
    v.pixelRect = cam->pixelRect();
    v.viewProj = cam->projectionMatrix() * cam->worldToCameraMatrix();
    v.frustum = FrustumPlanes::Of(v.viewProj);
    const Transform* t = cam->transform();
    v.position = t->position();
    v.forward = t->forward();
    v.right = t->right();
    v.up = t->up();
    // With pixelRect.w at 1080 and a 90 degree field of view: 1080 / (2 * tan 45°) = 540 pixels.
    // Dividing by depth gives the scale further away.
    v.pixelsPerUnitAtOne = v.pixelRect.w / (2.0f * std::tan(glm::radians(cam->fieldOfView) * 0.5f));
    v.background = glm::vec3(cam->backgroundColor);
    FindLights(*cam, v);
    v.groundPlane = FindGround(*cam);
    // Moves the background 45% of the way to white: a channel of 0.2 becomes 0.56.
    v.fogColor = glm::mix(v.background, glm::vec3(1.0f), 0.45f);
    // An orthographic camera's fog starts a million units off, out of ordinary reach; a far plane
    // of 100 gives a perspective one 35 to 100.
    v.fogRange = cam->orthographic ? glm::vec2(1e6f, 2e6f) : glm::vec2(cam->farClipPlane * 0.35f, cam->farClipPlane);
    // Wrapped so float precision holds in long sessions (the flows are chosen so the wrap moves the
    // water by whole textures, without a jump); pausing stills the water.
    v.time = static_cast<float>(std::fmod(Time::time, 1000.0));
    return v;
}

void CameraView::SetSceneUniforms(ShaderProgram& program) const {
    program.Set("uViewProj", viewProj);
    program.Set("uLightDir", lightDir);
    program.Set("uLightColor", lightColor);
    program.Set("uSky", sky);
    program.Set("uGround", ground);
    program.Set("uCameraPos", position);
    program.Set("uFogColor", fogColor);
    program.Set("uFog", fogRange);
    program.Set("uTime", time);
    program.Set("uShadowMatrix", shadow.matrix);
    program.Set("uShadowStrength", shadow.strength);
    program.Set("uShadowOffset", shadow.normalOffset);
    // This passes a texture unit's number, so the map itself has to be bound to that unit when the
    // program draws.
    program.Set("uShadowMap", ShadowPass::kUnit);
}

}  // namespace hexmoor::platform

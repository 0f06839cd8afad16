/*
 * Picks the rain or snow effect from the stored skin key in Awake, then moves this object each
 * frame to the spot the camera looks at. Start positions it first and runs the particles ahead
 * afterwards, so they begin over the visible part of the board. A skin installed later takes
 * effect at the next Awake.
 */
#include "services/WeatherConditions.h"

#include "persistence/PrefsKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "services/SkinsData.h"

namespace hexmoor::services {

using platform::PlayerPrefs;

namespace {
void SetShown(platform::GameObject* effect, bool shown) {
    if (effect) effect->SetActive(shown);
}
}  // namespace

// A key that is neither empty nor one of the three names leaves both effects as they were set up.
void WeatherConditions::Awake() {
    currentWeather = PlayerPrefs::GetString(persistence::PrefsKeys::CURRENT_WEATHER);
    if (currentWeather == "Winter") {
        SetShown(snowEffect.get(), true);
        SetShown(rainEffect.get(), false);
    } else if (currentWeather == "Autumn") {
        SetShown(rainEffect.get(), true);
        SetShown(snowEffect.get(), false);
    } else if (currentWeather == "Summer" || currentWeather.empty()) {
        SetShown(rainEffect.get(), false);
        SetShown(snowEffect.get(), false);
    }
}

void WeatherConditions::Start() {
    LateUpdate();
    // Already falling when the board appears: the shown effect plays one lifetime of its particles.
    for (platform::GameObject* effect : {rainEffect.get(), snowEffect.get()})
        if (effect && effect->activeSelf())
            if (auto* ps = effect->GetComponent<platform::ParticleSystem>()) {
                ps->Play();
                // Base lifetime plus its random part: 2 s and 0.5 s would simulate 2.5 s.
                ps->Simulate(ps->startLifetime + ps->startLifetimeRandom);
            }
}

void WeatherConditions::LateUpdate() {
    platform::Camera* camera = platform::Camera::main();
    // Without a main camera the object keeps its last position.
    if (!camera) return;
    // Where the camera's view centre meets the board's plane (or straight below the camera).
    const platform::Ray ray = camera->ViewportPointToRay({0.5f, 0.5f, 0.0f});
    platform::Vector3 at = ray.origin;
    // From height 10 with a direction y of -0.5 the ray meets y = 0 after 20 lengths of the
    // direction. The threshold excludes level and rising rays, which would divide by almost zero
    // or give a point behind the camera.
    if (ray.direction.y < -1e-3f) at = ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    at.y = 0.0f;
    transform()->SetPosition(at);
}

}  // namespace hexmoor::services

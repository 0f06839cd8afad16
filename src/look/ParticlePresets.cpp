/*
 * Fills in the settings of particle systems for looping ambience and for one-shot bursts. Create
 * makes an object, adds a system, applies the preset of the requested kind and stops it if that
 * preset turned off playOnAwake. The preset functions can also be used alone on a system that
 * already exists; they write only the fields they name, so anything else keeps its earlier value.
 * A system reused for another effect can therefore carry settings over from the previous one.
 */
#include "look/ParticlePresets.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace hexmoor::look {

using namespace platform;

void ParticlePresets::Rain(ParticleSystem& ps, float width, float depth, float height) {
    ps.shape = ParticleSystem::Shape::Box;
    ps.boxSize = {width, 0.2f, depth};
    ps.look = ParticleSystem::Look::Drop;
    ps.stretch = 0.025f;
    ps.startSpeed = 0.0f;
    ps.gravity = {0.6f, -14.0f, 0.0f};
    // Lifetime grows linearly with height but the fall from rest grows with its square. At height
    // 6 a drop lives about 0.86 s and gravity alone takes it about 5.1 units down; at height 7 the
    // two distances match.
    ps.startLifetime = height / 7.0f;
    ps.startLifetimeRandom = 0.1f;
    ps.startSize = 0.03f;
    ps.startColor = {0.78f, 0.86f, 0.95f, 0.55f};
    ps.startColorAlt = {0.9f, 0.95f, 1.0f, 0.4f};
    // Density stays the same when the area changes. The default 12 by 12 gives 864 drops a second,
    // or roughly 740 alive at once, well under the cap; at height 6 an area of about 28 by 28
    // would reach it.
    ps.rateOverTime = width * depth * 6.0f;
    ps.maxParticles = 4000;
    ps.fadeIn = 0.05f;
    ps.fadeOut = 0.1f;
    ps.looping = true;
}

void ParticlePresets::Snow(ParticleSystem& ps, float width, float depth, float height) {
    ps.shape = ParticleSystem::Shape::Box;
    ps.boxSize = {width, 0.2f, depth};
    ps.look = ParticleSystem::Look::Flake;
    ps.startSpeed = 0.0f;
    ps.gravity = {0.0f, -0.35f, 0.0f};
    ps.drag = 0.35f;
    ps.wind = {0.25f, 0.0f, 0.1f};
    ps.windSway = 0.7f;
    // Gives a flake time to cover the height at an average of 0.9 units per second, about 6.7 s
    // for the default 6. A change to gravity or drag alters the real speed, so this divisor has to
    // be tuned with them.
    ps.startLifetime = height / 0.9f;
    ps.startLifetimeRandom = 1.0f;
    ps.startSize = 0.06f;
    ps.startSizeRandom = 0.025f;
    ps.startColor = {1.0f, 1.0f, 1.0f, 0.95f};
    ps.startColorAlt = {0.88f, 0.93f, 1.0f, 0.85f};
    // The default area emits about 173 flakes a second; with their long life some 1150 are alive
    // together, against a cap of 3000.
    ps.rateOverTime = width * depth * 1.2f;
    ps.maxParticles = 3000;
    ps.fadeIn = 0.1f;
    ps.fadeOut = 0.15f;
    ps.looping = true;
}

void ParticlePresets::AutumnLeaves(ParticleSystem& ps) {
    ps.shape = ParticleSystem::Shape::Box;
    ps.boxSize = {0.8f, 0.1f, 0.8f};
    ps.look = ParticleSystem::Look::Leaf;
    ps.startSpeed = 0.0f;
    ps.gravity = {0.0f, -0.25f, 0.0f};
    ps.drag = 0.6f;
    ps.wind = {0.3f, 0.0f, 0.15f};
    ps.windSway = 1.3f;
    ps.startLifetime = 3.5f;
    ps.startLifetimeRandom = 1.0f;
    ps.startSize = 0.075f;
    ps.startSizeRandom = 0.02f;
    ps.startSpin = 120.0f;
    ps.startColor = {0.91f, 0.52f, 0.15f, 1.0f};
    ps.startColorAlt = {0.78f, 0.25f, 0.12f, 1.0f};
    // With a life of about 3.5 s this keeps only some nine leaves in the air around a tile.
    ps.rateOverTime = 2.5f;
    ps.maxParticles = 40;
    ps.looping = true;
}

void ParticlePresets::SummerPollen(ParticleSystem& ps) {
    ps.shape = ParticleSystem::Shape::Sphere;
    ps.radius = 0.4f;
    ps.look = ParticleSystem::Look::Spark;
    ps.startSpeed = 0.06f;
    ps.startSpeedRandom = 0.04f;
    // The upward pull is deliberate in sign: pollen floats up slowly instead of settling.
    ps.gravity = {0.0f, 0.02f, 0.0f};
    ps.wind = {0.05f, 0.0f, 0.02f};
    ps.windSway = 0.9f;
    ps.startLifetime = 2.5f;
    ps.startLifetimeRandom = 0.8f;
    ps.startSize = 0.05f;
    ps.startSizeRandom = 0.02f;
    ps.startColor = {1.0f, 0.95f, 0.6f, 0.9f};
    ps.startColorAlt = {1.0f, 1.0f, 0.85f, 0.7f};
    ps.rateOverTime = 3.0f;
    ps.maxParticles = 30;
    ps.fadeIn = 0.3f;
    ps.fadeOut = 0.4f;
    ps.looping = true;
}

void ParticlePresets::PlaceBurst(ParticleSystem& ps) {
    ps.shape = ParticleSystem::Shape::Cone;
    ps.radius = 0.45f;
    ps.coneAngle = 50.0f;
    ps.look = ParticleSystem::Look::Soft;
    ps.startSpeed = 0.9f;
    ps.startSpeedRandom = 0.3f;
    ps.gravity = {0.0f, -1.2f, 0.0f};
    ps.drag = 1.5f;
    ps.startLifetime = 0.8f;
    ps.startLifetimeRandom = 0.2f;
    ps.startSize = 0.12f;
    ps.startSizeRandom = 0.04f;
    ps.startColor = {1.0f, 0.97f, 0.85f, 0.85f};
    ps.startColorAlt = {0.95f, 0.88f, 0.65f, 0.6f};
    // Without a continuous rate, the particles come from the single burst, so the cap must be at
    // least the burst count.
    ps.rateOverTime = 0.0f;
    ps.burstCount = 28;
    ps.maxParticles = 60;
    ps.duration = 1.0f;
    ps.looping = false;
    // The effect waits for an explicit start, and Create relies on this flag to leave the new
    // system stopped.
    ps.playOnAwake = false;
}

void ParticlePresets::QuestDoneBurst(ParticleSystem& ps) {
    ps.shape = ParticleSystem::Shape::Cone;
    ps.radius = 0.5f;
    ps.coneAngle = 35.0f;
    ps.look = ParticleSystem::Look::Spark;
    ps.startSpeed = 2.2f;
    ps.startSpeedRandom = 0.7f;
    ps.gravity = {0.0f, -2.5f, 0.0f};
    ps.drag = 1.2f;
    // Sparks can outlive the one second duration, so an object removed exactly when that ends
    // would cut off their fade.
    ps.startLifetime = 1.1f;
    ps.startLifetimeRandom = 0.3f;
    ps.startSize = 0.14f;
    ps.startSizeRandom = 0.05f;
    ps.startColor = {0.35f, 1.0f, 0.45f, 1.0f};
    ps.startColorAlt = {1.0f, 0.92f, 0.4f, 1.0f};
    ps.rateOverTime = 0.0f;
    ps.burstCount = 48;
    ps.maxParticles = 80;
    ps.fadeIn = 0.02f;
    ps.fadeOut = 0.4f;
    ps.duration = 1.0f;
    ps.looping = false;
    ps.playOnAwake = false;
}

void ParticlePresets::QuestFailedShards(ParticleSystem& ps) {
    // Thrown a little up and out from the tile, then down: broken off rather than burst.
    ps.shape = ParticleSystem::Shape::Cone;
    ps.radius = 0.5f;
    ps.coneAngle = 55.0f;
    ps.look = ParticleSystem::Look::Shard;
    ps.startSpeed = 0.9f;
    ps.startSpeedRandom = 0.4f;
    ps.gravity = {0.0f, -4.5f, 0.0f};
    ps.drag = 0.4f;
    ps.startLifetime = 1.1f;
    ps.startLifetimeRandom = 0.25f;
    ps.startSize = 0.075f;
    ps.startSizeRandom = 0.03f;
    ps.startSpin = 320.0f;
    ps.startColor = {0.52f, 0.07f, 0.06f, 1.0f};
    ps.startColorAlt = {0.30f, 0.04f, 0.04f, 1.0f};
    ps.rateOverTime = 0.0f;
    ps.burstCount = 34;
    ps.maxParticles = 60;
    ps.fadeIn = 0.02f;
    ps.fadeOut = 0.5f;
    ps.duration = 1.0f;
    ps.looping = false;
    ps.playOnAwake = false;
}

// The returned pointer does not pass ownership: the component belongs to the new object. A null
// parent leaves the object without a parent and with its initial layer.
ParticleSystem* ParticlePresets::Create(Kind kind, Transform* parent) {
    // Indexed by the numeric value of the kind, so the names must stay in the order of the enum; a
    // new kind needs an entry here and a case below.
    const char* names[] = {"Rain", "Snow", "AutumnLeaves", "SummerPollen", "PlaceBurst", "QuestDoneBurst",
                           "QuestFailedShards"};
    GameObject* go = GameObject::Create(names[static_cast<int>(kind)]);
    if (parent) {
        go->transform()->SetParent(parent, false);
        // Parenting is not relied on to pass the layer down, so it is copied to keep the effect on
        // the same layer as its parent.
        go->SetLayer(parent->gameObject()->layer());
    }
    // Configured before its first frame; playOnAwake decides whether it starts by itself.
    auto* ps = go->AddComponent<ParticleSystem>();
    switch (kind) {
        case Kind::Rain: Rain(*ps); break;
        case Kind::Snow: Snow(*ps); break;
        case Kind::AutumnLeaves: AutumnLeaves(*ps); break;
        case Kind::SummerPollen: SummerPollen(*ps); break;
        case Kind::PlaceBurst: PlaceBurst(*ps); break;
        case Kind::QuestDoneBurst: QuestDoneBurst(*ps); break;
        case Kind::QuestFailedShards: QuestFailedShards(*ps); break;
    }
    // The component is added before its preset can clear playOnAwake, so the one-shot kinds are
    // stopped explicitly and the caller starts them.
    if (!ps->playOnAwake) ps->Stop(true);
    return ps;
}

}  // namespace hexmoor::look

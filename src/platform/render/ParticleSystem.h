#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Rotation.h"

namespace hexmoor::platform {

// CPU particles in scaled time, drawn as camera-facing billboards. The simulation runs when the
// particles are looked at (drawn, counted, played or stopped), catching up on the scaled time gone by
// since, so a board of effects nobody draws costs nothing a frame. Particles live at most
// maxLifetime(): a long gap is caught up by its last lifetime only, the span whose particles are
// still alive at its end. Works without a window: tests step it with the headless driver.
class ParticleSystem : public Component {
public:
    enum class Shape { Sphere, Box, Cone };
    enum class Look { Soft, Drop, Flake, Leaf, Spark, Shard };  // the billboard's picture

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Vector4 color;
        float size;
        float age;
        float lifetime;
        float rotation;      // degrees, in the billboard's plane
        float spin;          // degrees per second
    };

    // Main module.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startLifetime = 2.0f;
    float startLifetimeRandom = 0.0f;  // +- this much
    float startSpeed = 1.0f;
    float startSpeedRandom = 0.0f;
    float startSize = 0.1f;
    float startSizeRandom = 0.0f;
    Vector4 startColor{1.0f};
    Vector4 startColorAlt{1.0f};  // each particle picks a colour between startColor and this
    float startSpin = 0.0f;        // +- degrees per second
    Vector3 gravity{0.0f};         // acceleration, world units per second squared
    float drag = 0.0f;             // velocity lost per second (fraction)
    Vector3 wind{0.0f};            // velocity added per second, swaying with windSway
    float windSway = 0.0f;
    int maxParticles = 1000;
    bool worldSpace = true;        // particles stay where they were emitted when the object moves
    float fadeIn = 0.1f;           // fraction of life
    float fadeOut = 0.3f;          // fraction of life
    Look look = Look::Soft;
    float stretch = 0.0f;          // Drop: billboard lengthened along the velocity

    // Emission.
    float rateOverTime = 10.0f;  // particles per second
    int burstCount = 0;          // emitted at once when playing starts

    // Shape: sphere/cone radius, box size, cone angle (degrees, opening around local +y).
    Shape shape = Shape::Sphere;
    float radius = 0.5f;
    Vector3 boxSize{1.0f};
    float coneAngle = 25.0f;

    void Play();
    void Stop(bool clear = false);  // stops emitting; living particles play out unless clear
    void Clear();
    void Emit(int count);
    void Simulate(float seconds);   // advance beyond the frame clock (a warm-up)
    // The readers below bring the particles up to the current scaled time first.
    bool isPlaying() { CatchUp(); return playing_; }
    bool isEmitting() { CatchUp(); return emitting_; }
    bool isAlive() { CatchUp(); return emitting_ || !particles_.empty(); }
    size_t particleCount() { CatchUp(); return particles_.size(); }
    const std::vector<Particle>& particles() { CatchUp(); return particles_; }
    float time() { CatchUp(); return time_; }
    void SetSeed(uint32_t seed) { rng_.seed(seed); }
    // The longest a particle lives: what is emitted earlier is gone.
    float maxLifetime() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~ParticleSystem() override;

private:
    float Rand01();
    float RandRange(float spread) { return (Rand01() * 2.0f - 1.0f) * spread; }
    void EmitOne();
    void EmitUpTo(int count);
    // Simulates the scaled time since the last catch-up (none while disabled).
    void CatchUp();
    // Moves the emission clock over `seconds` whose particles would all have died by now.
    void Skip(double seconds);
    void Advance(float seconds);
    void Step(float dt);

    std::vector<Particle> particles_;
    std::minstd_rand rng_{12345u};
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playRequested_ = false;
    double simulatedUntil_ = 0.0;  // the scaled time the particles stand at
    bool running_ = false;         // enabled: the frame clock moves the particles
};

}  // namespace hexmoor::platform

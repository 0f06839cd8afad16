/*
 * Simulates particles lazily. Play, Stop, Emit and the readers first call CatchUp, which measures
 * the scaled time gone by since simulatedUntil_ and plays it. Skip takes the early part of a long
 * gap, Advance cuts the rest into small steps, and Step emits, moves and ages the particles, then
 * drops the dead. playing_ outlasts emitting_ until the last particle is gone. Enabling and
 * disabling start and stop this clock.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderRegistry.h"

namespace hexmoor::platform {

ParticleSystem::~ParticleSystem() { RenderRegistry<ParticleSystem>::Remove(this); }

void ParticleSystem::Awake() {
    // Only noted here: OnEnable plays it, once the clock has been set.
    if (playOnAwake) playRequested_ = true;
}

void ParticleSystem::OnEnable() {
    RenderRegistry<ParticleSystem>::Add(this);
    simulatedUntil_ = Time::time;  // nothing moves while disabled
    running_ = true;
    if (playRequested_) {
        playRequested_ = false;
        Play();
    }
}

void ParticleSystem::OnDisable() {
    // Must come before running_ is cleared, or CatchUp would drop the time since the last look.
    CatchUp();
    running_ = false;
    RenderRegistry<ParticleSystem>::Remove(this);
}

void ParticleSystem::Play() {
    CatchUp();
    // Playing again while emitting changes nothing. After a Stop it restarts the clock and the
    // burst, and particles still alive stay.
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    if (burstCount > 0) EmitUpTo(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    CatchUp();
    emitting_ = false;
    if (clear) Clear();
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() {
    CatchUp();
    particles_.clear();
}

float ParticleSystem::Rand01() { return static_cast<float>(rng_() - rng_.min()) / static_cast<float>(rng_.max() - rng_.min()); }

void ParticleSystem::Emit(int count) {
    CatchUp();
    EmitUpTo(count);
}

void ParticleSystem::EmitUpTo(int count) {
    // What exceeds maxParticles is dropped, not owed: with 998 of 1000 alive, asking for 5 adds 2.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    Vector3 local{0.0f}, dir{0, 1, 0};
    switch (shape) {
        case Shape::Sphere: {
            Vector3 d{RandRange(1), RandRange(1), RandRange(1)};
            if (glm::length(d) < 1e-4f) d = {0, 1, 0};
            dir = glm::normalize(d);
            // The cube root spreads particles evenly through the volume: half the radius holds an
            // eighth of it, and 0.125 gives 0.5.
            local = dir * (radius * std::cbrt(Rand01()));
            break;
        }
        case Shape::Box:
            local = {RandRange(boxSize.x * 0.5f), RandRange(boxSize.y * 0.5f), RandRange(boxSize.z * 0.5f)};
            dir = {0, 1, 0};
            break;
        case Shape::Cone: {
            // The square root does the same for a disc: 0.25 gives half the radius.
            float a = Rand01() * 6.2831853f, r = std::sqrt(Rand01());
            float spread = std::tan(glm::radians(coneAngle));
            local = {std::cos(a) * r * radius, 0, std::sin(a) * r * radius};
            // Angle and distance are shared with the position, so a particle at the middle goes
            // straight up and one at the rim leans by coneAngle.
            dir = glm::normalize(Vector3(std::cos(a) * r * spread, 1, std::sin(a) * r * spread));
            break;
        }
    }
    Particle p{};
    float speed = startSpeed + RandRange(startSpeedRandom);
    if (worldSpace && gameObject()) {
        p.position = transform()->TransformPoint(local);
        p.velocity = transform()->TransformDirection(dir) * speed;
    } else {
        p.position = local;
        p.velocity = dir * speed;
    }
    p.color = glm::mix(startColor, startColorAlt, Rand01());
    p.size = std::max(0.0f, startSize + RandRange(startSizeRandom));
    p.age = 0.0f;
    p.lifetime = std::max(0.01f, startLifetime + RandRange(startLifetimeRandom));
    p.rotation = Rand01() * 360.0f;
    p.spin = RandRange(startSpin);
    particles_.push_back(p);
}

float ParticleSystem::maxLifetime() const { return std::max(0.01f, startLifetime + std::abs(startLifetimeRandom)); }

void ParticleSystem::Simulate(float seconds) {
    CatchUp();
    Advance(seconds);
}

void ParticleSystem::CatchUp() {
    const double now = Time::time;
    double seconds = now - simulatedUntil_;
    // Set before the early return, so that time spent stopped or disabled is not played later.
    simulatedUntil_ = now;
    if (seconds <= 0.0 || !playing_ || !running_) return;
    // Gaps of a few frames are simulated whole; of a longer one only the last lifetime leaves
    // particles behind.
    const double lifetime = maxLifetime();
    // With a lifetime of 2, a gap of 10 skips 8 seconds and simulates 2, while a gap of 2.5 is
    // simulated whole.
    if (seconds > lifetime + 1.0) {
        Skip(seconds - lifetime);
        seconds = lifetime;
    }
    Advance(static_cast<float>(seconds));
}

void ParticleSystem::Skip(double seconds) {
    particles_.clear();
    if (emitting_) {
        time_ += static_cast<float>(seconds);
        // A looping clock wraps: with a duration of 5, a time of 12 becomes 2. The lower bound on
        // the divisor keeps a duration of 0 from giving NaN.
        if (!looping && time_ >= duration) emitting_ = false;
        else if (looping && time_ >= duration) time_ = std::fmod(time_, std::max(duration, 1e-3f));
    }
    if (!emitting_) playing_ = false;
}

void ParticleSystem::Advance(float seconds) {
    // Long spans (warming an effect up) go in small steps, so they look as if they had been played.
    constexpr float kStep = 1.0f / 30.0f;
    while (seconds > kStep) {
        Step(kStep);
        seconds -= kStep;
    }
    Step(seconds);
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f) return;
    if (emitting_) {
        time_ += dt;
        emitDebt_ += rateOverTime * dt;
        // Whole particles are emitted and the fraction is carried over, so low rates still add up:
        // a debt of 2.5 emits 2 and keeps 0.5.
        int n = static_cast<int>(emitDebt_);
        emitDebt_ -= static_cast<float>(n);
        EmitUpTo(n);
        if (!looping && time_ >= duration) emitting_ = false;
        else if (looping && time_ >= duration) time_ = std::fmod(time_, std::max(duration, 1e-3f));
    }
    // Without windSway the wind blows steadily at full strength.
    const float sway = windSway > 0.0f ? std::sin(static_cast<float>(Time::time) * windSway) : 1.0f;
    // Held at zero, as a large drag would otherwise turn the velocity round: 40 over 1/30 second
    // gives about -0.33.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + (gravity + wind * sway) * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace hexmoor::platform

/*
 * Runs particle systems through simulated time and checks how many particles are alive, when
 * emission and play end, and where the particles are. The tests use either the small looping
 * system built by the fixture, whose round numbers make the expected counts easy to work out, or a
 * preset with its own settings. Each test sets a system up, lets the headless driver pass some
 * seconds, and then reads the counts.
 */
#include <gtest/gtest.h>

#include "FreshEngineTest.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "look/ParticlePresets.h"
#include "platform/render/ParticleSystem.h"

using namespace hexmoor::platform;
using namespace hexmoor::look;

namespace {
class ParticleSystemTest : public hexmoor::test::FreshEngineTest {
protected:
    // With 20 particles a second living 0.5 s each, about 20 x 0.5 = 10 are alive once the system
    // has run for a lifetime. Several expected counts below rest on these two numbers, so change
    // them together.
    ParticleSystem* Make() {
        GameObject* go = GameObject::Create("Particles");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->rateOverTime = 20.0f;
        ps->startLifetime = 0.5f;
        ps->startSpeed = 0.0f;
        return ps;
    }
    HeadlessDriver driver;
};
}  // namespace

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    ParticleSystem* ps = Make();
    EXPECT_TRUE(ps->isPlaying());  // plays on awake
    driver.Seconds(0.25);
    // 0.25 s at 20 a second gives 5, and none has reached its lifetime yet.
    EXPECT_NEAR(static_cast<double>(ps->particleCount()), 5.0, 1.0);
    driver.Seconds(1.0);
    // Steady state: rate x lifetime alive at once.
    EXPECT_NEAR(static_cast<double>(ps->particleCount()), 10.0, 1.5);
    for (const auto& p : ps->particles()) EXPECT_LT(p.age, p.lifetime);
    // The cap drops below the 10 or so already alive. One second is two lifetimes, so those have
    // died by the time the count is read.
    ps->maxParticles = 3;
    driver.Seconds(1.0);
    EXPECT_LE(ps->particleCount(), 3u);
}

TEST_F(ParticleSystemTest, StopLetsParticlesPlayOutStopClearEndsAtOnce) {
    ParticleSystem* ps = Make();
    driver.Seconds(0.3);
    ASSERT_GT(ps->particleCount(), 0u);
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    // 0.6 s is longer than the 0.5 s lifetime, so even a particle emitted just before the stop has
    // gone.
    driver.Seconds(0.6);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    driver.Seconds(0.3);
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, OneShotBurstEndsByItselfAndGravityPulls) {
    ParticleSystem* ps = ParticlePresets::Create(ParticlePresets::Kind::PlaceBurst, nullptr);
    EXPECT_FALSE(ps->isPlaying());
    ps->transform()->SetPosition({3, 1, 2});
    ps->Play();
    // The whole burst is there as soon as Play returns, with no frame run in between.
    EXPECT_EQ(static_cast<int>(ps->particleCount()), ps->burstCount);
    // Distance is measured on the ground plane around the emitter at x 3, z 2; height is left out
    // by the zero y.
    for (const auto& p : ps->particles()) EXPECT_LT(glm::length(Vector3(p.position.x - 3, 0, p.position.z - 2)), ps->radius + 1e-3f);
    driver.Seconds(2.0);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying());
    // Rain falls: after a moment every drop is below where it was emitted.
    ParticleSystem* rain = ParticlePresets::Create(ParticlePresets::Kind::Rain, nullptr);
    rain->transform()->SetPosition({0, 6, 0});
    // No Play call is needed here: unlike the burst, the rain preset starts by itself.
    driver.Seconds(0.3);
    ASSERT_GT(rain->particleCount(), 100u);
    for (const auto& p : rain->particles()) EXPECT_LE(p.position.y, 6.1f + 1e-3f);
    EXPECT_LT(rain->particles().front().velocity.y, -1.0f);
}

TEST_F(ParticleSystemTest, InactiveObjectsDoNotSimulateAndTimeScaleStopsParticles) {
    ParticleSystem* ps = Make();
    driver.Seconds(0.3);
    const size_t count = ps->particleCount();
    ps->gameObject()->SetActive(false);
    driver.Seconds(1.0);
    EXPECT_EQ(ps->particleCount(), count);
    ps->gameObject()->SetActive(true);
    Time::timeScale = 0.0f;
    // The ages are copied once the time scale is 0, so half a second of driver time must leave
    // each of them as it was.
    std::vector<float> ages;
    for (const auto& p : ps->particles()) ages.push_back(p.age);
    driver.Seconds(0.5);
    ASSERT_EQ(ps->particleCount(), ages.size());
    for (size_t i = 0; i < ages.size(); ++i) EXPECT_FLOAT_EQ(ps->particles()[i].age, ages[i]);
    Time::timeScale = 1.0f;
}

// Nobody reads the particles for a long while (a board of effects out of sight): the first look
// finds what a frame-by-frame run would have left, a steady looping cloud and a finished burst.
TEST_F(ParticleSystemTest, ALongUnreadSpanEndsAsIfEveryFrameHadBeenSimulated) {
    ParticleSystem* looping = Make();
    ParticleSystem* burst = ParticlePresets::Create(ParticlePresets::Kind::PlaceBurst, nullptr);
    burst->Play();
    // Thirty seconds are sixty lifetimes of the looping system, so its whole cloud has been
    // replaced many times over.
    driver.Seconds(30.0);
    EXPECT_FALSE(burst->isPlaying());
    EXPECT_EQ(burst->particleCount(), 0u);
    EXPECT_TRUE(looping->isEmitting());
    EXPECT_NEAR(static_cast<double>(looping->particleCount()), 10.0, 1.5);
    for (const auto& p : looping->particles()) EXPECT_LT(p.age, p.lifetime);
    // Frame by frame again after the gap: the cloud goes on at its rate.
    driver.Seconds(0.25);
    EXPECT_NEAR(static_cast<double>(looping->particleCount()), 10.0, 1.5);
}

// The particle emitter on the fixed clock: rate and bursts, Stop letting live particles finish,
// Clear removing them, and one seed giving one picture.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/HeadlessWorld.h"

namespace engine {
namespace {

// Drives emitters with a fixed frame time, so the number of live particles after each step can be
// worked out by hand. Emitter configures the system on an inactive object and then activates it,
// which starts play and fires the burst at once, before any step. One test follows counts through
// Stop, Play and Clear; the other compares particle positions between emitters that differ only in
// their seed.
ParticleSystem* Emitter(std::uint32_t seed) {
    GameObject* go = GameObject::Create("Sparks");
    // Keeps the system from starting while its fields are still at their defaults. With the object
    // active, the first burst would not use the seed and counts set below.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->seed = seed;
    ps->rate = 4;
    ps->bursts = {{0.0f, 5}};
    ps->lifetime = {{1.0f, 1.0f}};
    ps->startSpeed = {1.0f, 3.0f};
    go->SetActive(true);
    return ps;
}

TEST(ParticleSystem, StopLetsLiveParticlesFinishAndClearRemovesThem) {
    testing::HeadlessWorld world({.frameSeconds = 0.25f});
    ParticleSystem* ps = Emitter(3);
    EXPECT_EQ(ps->particleCount(), 5u) << "the burst at the start";
    world.Step(2);
    // Two frames of 0.25 s at 4 a second add one particle each to the burst of 5.
    EXPECT_EQ(ps->particleCount(), 7u) << "and 4 a second";

    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    world.Step(2);
    // At 1 s the burst has reached its lifetime of 1 s, while the particles born at 0.25 s and 0.5
    // s still live. They are gone by 1.5 s.
    EXPECT_EQ(ps->particleCount(), 2u) << "no new ones; the burst died at 1 s";
    EXPECT_TRUE(ps->IsAlive());
    world.Step(2);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    world.Step(2);
    ASSERT_GT(ps->particleCount(), 0u);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_TRUE(ps->isPlaying()) << "clearing does not stop emitting";
}

TEST(ParticleSystem, OneSeedGivesOnePicture) {
    testing::HeadlessWorld world({.frameSeconds = 0.1f});
    ParticleSystem* a = Emitter(42);
    ParticleSystem* b = Emitter(42);
    ParticleSystem* c = Emitter(43);
    // After 0.7 s no particle has reached its lifetime of 1 s, so index 0 still belongs to the
    // first burst.
    world.Step(7);
    ASSERT_EQ(a->particleCount(), b->particleCount());
    bool differs = false;
    for (std::size_t i = 0; i < a->particleCount(); ++i) {
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        // Emission times do not depend on the seed, so c has a particle at the same index. The
        // seed shows in the random speeds between 1 and 3.
        differs |= a->particles()[i].position != c->particles()[i].position;
    }
    EXPECT_TRUE(differs) << "another seed, another picture";

    // Play starts the sequence again.
    const glm::vec3 first = a->particles()[0].velocity;
    // Empties the list so that index 0 is the first particle of the restarted sequence. Play fires
    // its burst immediately, so no step is needed.
    a->Clear();
    a->Play();
    EXPECT_EQ(a->particles()[0].velocity, first);
}

}  // namespace
}  // namespace engine

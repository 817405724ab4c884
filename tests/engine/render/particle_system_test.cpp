#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/render/render_fixture.h"

namespace eng::testing {
namespace {

class ParticleSystemTest : public RenderFixture {
protected:
    Ref<ParticleSystem> AddSystem(Vec2 at = {}) {
        auto system = Make("Particles", at)->AddComponent<ParticleSystem>();
        system->Stop();
        system->SetRateOverTime(0);
        return system;
    }
    /// Runs frames of `step` seconds for `seconds`, checking every frame that no particle outlives its life.
    void Run(const Ref<ParticleSystem>& system, double seconds, double step = 0.05) {
        for (int i = 0; i < static_cast<int>(seconds / step + 0.5); ++i) {
            clock->Advance(step);
            engine->RunFrame();
            for (const Particle& particle : system->Particles()) {
                ASSERT_LT(particle.age, particle.lifetime);
                ASSERT_GE(particle.lifetime, 0.5f);
                ASSERT_LE(particle.lifetime, 0.8f);
            }
        }
    }
};

TEST_F(ParticleSystemTest, AOneShotBurstLivesOutItsLifetimeWithinTheCap) {
    auto system = AddSystem();
    system->SetLooping(false);
    system->SetDuration(1);
    system->SetBursts({{0, 30}});
    system->SetMaxParticles(20);
    system->SetStartLifetime({0.5f, 0.8f});
    Frame();
    system->Play();
    Run(system, 0.05);
    EXPECT_EQ(system->ParticleCount(), 20);  // the burst, capped
    Run(system, 0.4);
    EXPECT_EQ(system->ParticleCount(), 20);  // all still within their shortest life
    Run(system, 0.6);
    EXPECT_EQ(system->ParticleCount(), 0);  // all past their longest
    EXPECT_FALSE(system->IsEmitting());     // a one-shot cycle ended
    EXPECT_FALSE(system->IsAlive());
    Run(system, 2);
    EXPECT_EQ(system->ParticleCount(), 0);  // and it does not burst again
}

TEST_F(ParticleSystemTest, RateAndBurstsRepeatEveryCycleUntilStopped) {
    auto system = AddSystem();
    system->SetDuration(0.5f);
    system->SetRateOverTime(20);
    system->SetBursts({{0.25f, 5}});
    system->SetStartLifetime({0.5f, 0.8f});
    Frame();
    system->Play();
    Run(system, 0.4);
    // 0.4 s at 20 a second, and the burst once.
    EXPECT_NEAR(system->ParticleCount(), 8 + 5, 1);
    system->SetStartLifetime({0.8f, 0.8f});
    system->SetMaxParticles(1000);
    Run(system, 1.6);
    // Alive now: what came in the last 0.8 s: 16 from the rate, and the bursts at 1.25 and 1.75.
    EXPECT_NEAR(system->ParticleCount(), 16 + 10, 2);
    EXPECT_TRUE(system->IsEmitting());

    system->Stop();
    int left = system->ParticleCount();
    Run(system, 0.1);
    EXPECT_LE(system->ParticleCount(), left);
    EXPECT_GT(system->ParticleCount(), 0);
    system->Clear();
    EXPECT_EQ(system->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAndLocalOnesFollowTheirObject) {
    auto world = AddSystem({1, 0});
    world->SetSimulationSpace(SimulationSpace::World);
    auto local = AddSystem({1, 0});
    for (auto& system : {world, local}) {
        system->SetShape(EmitterShape::Point);
        system->SetStartSpeed({0, 0});
        system->SetStartLifetime({0.8f, 0.8f});
        system->Emit(1);
    }
    world->Object().GetTransform().SetPosition({4, 0});
    local->Object().GetTransform().SetPosition({4, 0});
    Run(world, 0.05);
    EXPECT_EQ(world->Particles()[0].position, (Vec2{1, 0}));
    EXPECT_EQ(local->Object().GetTransform().TransformPoint(local->Particles()[0].position), (Vec2{4, 0}));

    // Gravity pulls down by its modifier, in the world's frame also for a turned object.
    local->Clear();
    local->GetTransform().SetRotation(90);
    local->SetGravityModifier(0.5f);
    local->Emit(1);
    Run(local, 0.5);
    Vec2 fell = local->GetTransform().TransformPoint(local->Particles()[0].position) - Vec2{4, 0};
    EXPECT_NEAR(fell.x, 0, 1e-3f);
    EXPECT_NEAR(fell.y, -0.5f * 0.5f * 9.81f * 0.5f * 0.5f, 0.1f);
}

TEST_F(ParticleSystemTest, DrawsEveryParticleInOneBatchWithItsColourOverLifetime) {
    Color32 background = Hex("#203040");
    MakeCamera(background.ToColor());
    auto system = AddSystem();
    system->SetShape(EmitterShape::Box);
    system->SetBoxSize({4, 4});
    system->SetStartSpeed({0, 0});
    system->SetStartSize({0.3f, 0.3f});
    system->SetStartLifetime({0.8f, 0.8f});
    system->SetStartColors({ColorOf("#FFD23F")});
    system->SetColorOverLifetime({{0, Color{}}, {1, Color{1, 1, 1, 0}}});
    system->Emit(40);
    Frame();
    EXPECT_EQ(graphics->LastFrameStats().batches, 1);
    EXPECT_EQ(graphics->LastFrameStats().triangles, 40 * 10);  // a quad and its soft rim each
    const Particle& first = system->Particles()[0];
    Image early = graphics->ReadScreen();
    Color32 seen = PixelAt(early, first.position);
    EXPECT_TRUE(Near(seen, Hex("#FFD23F"), 12));
    Run(system, 0.55);
    Image late = graphics->ReadScreen();
    Color32 faded = PixelAt(late, system->Particles()[0].position);
    EXPECT_GT(ChannelDistance(faded, Hex("#FFD23F")), 40);  // most of the way to gone
    EXPECT_GT(ChannelDistance(faded, background), 10);
}

}  // namespace
}  // namespace eng::testing

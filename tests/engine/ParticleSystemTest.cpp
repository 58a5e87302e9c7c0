// The particle burst: emitted where its object stands at the update after Play, shrinking and fading
// under gravity, and switching its object off when the last particle has died, so that a pool can
// take the object again; switching the object on plays it anew.
#include "engine/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "tests/support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vec3;

class ParticleSystemTest : public testsupport::EngineTest {};

TEST_F(ParticleSystemTest, ABurstFliesFadesAndSwitchesItsObjectOffWhenDone) {
    GameObject& object = GameObject::Create("Sparks");
    object.SetActive(false);
    auto& sparks = object.AddComponent<ParticleSystem>();
    sparks.burstCount = 8;
    sparks.minLifetime = 0.2f;
    sparks.maxLifetime = 0.4f;
    object.SetActive(true);
    EXPECT_TRUE(sparks.isPlaying());
    // Moved after it was switched on, as the one who starts it places it.
    object.transform().SetPosition(Vec3(3.f, 1.f, 0.f));
    Step();
    ASSERT_EQ(sparks.particles().size(), 8u);
    for (const auto& p : sparks.particles()) {
        EXPECT_EQ(p.position, Vec3(3.f, 1.f, 0.f));
        EXPECT_GE(p.velocity.y, 0.f);
        EXPECT_FLOAT_EQ(p.size, sparks.startSize);
    }
    StepSeconds(0.1);
    for (const auto& p : sparks.particles()) {
        EXPECT_NE(p.position, Vec3(3.f, 1.f, 0.f));
        EXPECT_LT(p.size, sparks.startSize);
        EXPECT_LT(p.color.a, 1.f);
    }
    StepSeconds(0.35);
    EXPECT_TRUE(sparks.particles().empty());
    EXPECT_FALSE(sparks.isPlaying());
    EXPECT_FALSE(object.activeSelf());

    object.SetActive(true);
    Step();
    EXPECT_EQ(sparks.particles().size(), 8u);
}

TEST_F(ParticleSystemTest, WithoutPlayOnEnableItWaitsForPlayAndCanStayOn) {
    GameObject& object = GameObject::Create("Sparks");
    object.SetActive(false);
    auto& sparks = object.AddComponent<ParticleSystem>();
    sparks.playOnEnable = false;
    sparks.deactivateOnFinish = false;
    sparks.maxLifetime = sparks.minLifetime;
    object.SetActive(true);
    Step(3);
    EXPECT_FALSE(sparks.isPlaying());
    EXPECT_TRUE(sparks.particles().empty());
    sparks.Play();
    Step();
    EXPECT_EQ(static_cast<int>(sparks.particles().size()), sparks.burstCount);
    StepSeconds(1.0);
    EXPECT_FALSE(sparks.isPlaying());
    EXPECT_TRUE(object.activeSelf());
}

}  // namespace

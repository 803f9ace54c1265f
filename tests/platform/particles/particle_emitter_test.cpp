/*
 * Loads one scene with an emitter under an offset parent and steps the runtime by fixed frames to
 * check the emitter's life cycle. One test follows a burst from creation through fading to a
 * replay at another place. The other overfeeds a looping emitter to check its particle cap and its
 * storage.
 */
#include "platform/particles/particle_emitter.h"

#include <gtest/gtest.h>

#include "platform/scene/runtime.h"

namespace mw {
namespace {

constexpr float kFrame = 1 / 60.f;

class ParticleEmitterTest : public ::testing::Test {
protected:
    // An explosion template's look: one burst, short lives.
    ParticleEmitter& load(bool playOnCreate) {
        rt.registerScene(0, [this, playOnCreate](Scene& s) {
            SceneObject& parent = s.createObject("pool");
            parent.setLocalPosition({5, 0, 0});
            SceneObject& o = parent.createChild("explosion");
            o.setLocalPosition({1, 2, 0});
            emitter = &o.addComponent<ParticleEmitter>();
            emitter->duration = 0.2f;
            emitter->burst = 12;
            emitter->lifeMin = 0.3f;
            emitter->lifeMax = 0.5f;
            emitter->playOnCreate = playOnCreate;
        });
        rt.loadSceneNow(0);
        return *emitter;
    }
    void seconds(float s) {
        // Runs whole frames until their sum reaches s, so the time may overshoot by up to about a
        // frame.
        for (float t = 0; t < s; t += kFrame) rt.step(kFrame);
    }
    Runtime rt;
    ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleEmitterTest, ABurstStopsByItselfOnceItsParticlesAreGone) {
    ParticleEmitter& e = load(true);
    EXPECT_FALSE(e.isStopped());
    ASSERT_EQ(e.liveParticles().size(), 12u);
    for (const auto& p : e.liveParticles()) EXPECT_EQ(p.position, (Vec3{6, 2, 0}));  // at the world position
    // 0.25 s is past the 0.2 s duration but short of the 0.3 s minimum life, so emission has ended
    // with sparks left; 0.5 s more outlasts the 0.5 s maximum life.
    seconds(0.25f);
    EXPECT_FALSE(e.isEmitting());
    EXPECT_FALSE(e.isStopped());  // the sparks still fly
    seconds(0.5f);
    EXPECT_TRUE(e.liveParticles().empty());
    EXPECT_TRUE(e.isStopped());

    // Played again from the pool, elsewhere.
    e.object().setWorldPosition({-3, 4, 0});
    e.play();
    EXPECT_FALSE(e.isStopped());
    EXPECT_EQ(e.liveParticles().front().position, (Vec3{-3, 4, 0}));
    // Unlike running out of duration, this drops the live particles at once.
    e.stop();
    EXPECT_TRUE(e.isStopped());
    EXPECT_TRUE(e.liveParticles().empty());
}

TEST_F(ParticleEmitterTest, NeverHoldsMoreThanItsStorage) {
    ParticleEmitter& e = load(false);
    EXPECT_TRUE(e.isStopped());
    EXPECT_TRUE(e.liveParticles().empty());
    e.maxParticles = 16;  // within what was reserved at creation
    e.loop = true;
    e.rate = 2000;
    e.burst = 100;
    e.lifeMin = e.lifeMax = 1;
    e.play();
    const auto* storage = e.liveParticles().data();
    // Two seconds at 2000 a second is about 33 new particles a frame, so the cap of 16 is under
    // constant pressure.
    for (int i = 0; i < 120; ++i) {
        rt.step(kFrame);
        ASSERT_LE(e.liveParticles().size(), 16u);
    }
    EXPECT_EQ(e.liveParticles().size(), 16u);
    EXPECT_EQ(e.liveParticles().data(), storage);  // no new storage while it plays
    EXPECT_FALSE(e.isStopped());                   // a looping emitter goes on
    e.loop = false;
    seconds(1.3f);
    EXPECT_TRUE(e.isStopped());
}

}  // namespace
}  // namespace mw

#include <gtest/gtest.h>

#include <algorithm>

#include "character/objects_pool.h"
#include "platform/device/log.h"
#include "platform/particles/particle_emitter.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

using Pool = GameFixture;

TEST_F(Pool, TheFirstContactCopiesLaterOnesReuseInReturnOrder) {
    start();
    ObjectsPool& pool = *parts().pool;
    const ParticleEmitter& low = *character().lowExplosion;
    pool.ShowExplosion(TypeOfObject::PARTICLES_LOW, low, {0, 1, 0});
    pool.ShowExplosion(TypeOfObject::PARTICLES_LOW, low, {0, 2, 0});
    ASSERT_EQ(pool.selectedParticlesLow.size(), 2u);
    SceneObject* first = pool.selectedParticlesLow[0];
    SceneObject* second = pool.selectedParticlesLow[1];
    EXPECT_NE(first, second);
    seconds(1.5f);  // both stopped and returned in one pass, walked from the end
    ASSERT_EQ(pool.particlesLow.size(), 2u);
    EXPECT_TRUE(pool.selectedParticlesLow.empty());
    pool.ShowExplosion(TypeOfObject::PARTICLES_LOW, low, {0, 3, 0});
    EXPECT_EQ(pool.selectedParticlesLow.back(), second);  // the one handed out last came back first
    EXPECT_NEAR(second->worldPosition().y, 3, 1e-4);
    pool.ShowExplosion(TypeOfObject::PARTICLES_LOW, low, {0, 4, 0});
    EXPECT_EQ(pool.selectedParticlesLow.back(), first);
    EXPECT_TRUE(pool.particlesLow.empty());
}

TEST_F(Pool, KindsOtherThanLowAndBigAreIgnored) {
    start();
    ObjectsPool& pool = *parts().pool;
    SceneObject& obj = *world().gamesObjects[0];
    pool.Enqueue(TypeOfObject::PARTICLES_BIG, obj);
    SceneObject* out = &obj;
    EXPECT_FALSE(pool.TryDequeue(static_cast<TypeOfObject>(2), out));
    EXPECT_EQ(out, nullptr);
    pool.Enqueue(static_cast<TypeOfObject>(-1), obj);
    pool.ListSelected(static_cast<TypeOfObject>(5), obj);
    EXPECT_EQ(pool.particlesBig.size(), 1u);
    EXPECT_TRUE(pool.particlesLow.empty() && pool.selectedParticlesLow.empty() &&
                pool.selectedParticlesBig.empty());
    EXPECT_TRUE(pool.TryDequeue(TypeOfObject::PARTICLES_BIG, out));
    EXPECT_EQ(out, &obj);
}

TEST_F(Pool, TheRecyclingLoopBeginsOnceAndRunsInGameTime) {
    LogCapture log;
    start();
    EXPECT_EQ(log.count("BEGIN CHECK PARTICLES"), 1);
    ObjectsPool& pool = *parts().pool;
    pool.ShowExplosion(TypeOfObject::PARTICLES_LOW, *character().lowExplosion, {0, 1, 0});
    rt->time().setTimeScale(0.1f);
    seconds(1.0f);  // 0.1 s of game time: the burst is still playing
    EXPECT_EQ(pool.selectedParticlesLow.size(), 1u);
}

using SlowMotion = GameFixture;

TEST_F(SlowMotion, TwoOverlappingSlowMotionsEndOnTheirOwnClocks) {
    start();
    character().startRoutine(character().SlowMotionEffect());
    seconds(0.5f);
    character().startRoutine(character().SlowMotionEffect());
    seconds(0.6f);  // the first ended at 1 s
    EXPECT_FLOAT_EQ(rt->time().timeScale(), 1.0f);
    rt->time().setTimeScale(0.1f);
    seconds(0.5f);  // the second sets 1 again at 1.5 s
    EXPECT_FLOAT_EQ(rt->time().timeScale(), 1.0f);
}

TEST_F(SlowMotion, TheTrailsStopCheckIsArmedByTheFirstWaitToEnd) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });  // normal play, where the check runs
    seconds(0.5f);
    MainCharacterController& c = character();
    c.ActivateParticles(2);
    EXPECT_FLOAT_EQ(c.SmokeTrail->duration, 2);
    EXPECT_FALSE(c.SmokeTrail->isStopped());
    seconds(0.5f);
    c.ActivateParticles(4.5f);
    EXPECT_FLOAT_EQ(c.SmokeTrail->duration, 4.5f);
    EXPECT_FALSE(c.checkParticles);
    seconds(0.4f);
    EXPECT_FALSE(c.SmokeTrail->isStopped());  // neither wait over yet
    seconds(0.2f);
    // The first wait ended at 1 s and armed the check; the character stands on the floor,
    // slower than 10 a second, so the trail went out and the check was cleared.
    EXPECT_TRUE(c.SmokeTrail->isStopped());
    EXPECT_FALSE(c.checkParticles);
}

// The recycling loop waits in game time: while the game stands still (time scale 0) a finished
// explosion stays handed out, however much real time passes.
TEST_F(Pool, AStoppedExplosionWaitsForGameTimeToBeReturned) {
    start();
    ObjectsPool& pool = *parts().pool;
    pool.ShowExplosion(TypeOfObject::PARTICLES_LOW, *character().lowExplosion, {0, 1, 0});
    ASSERT_EQ(pool.selectedParticlesLow.size(), 1u);
    pool.selectedParticlesLow[0]->getComponent<ParticleEmitter>()->stop();
    rt->time().setTimeScale(0);
    seconds(1.0f);
    EXPECT_EQ(pool.selectedParticlesLow.size(), 1u);
    EXPECT_TRUE(pool.particlesLow.empty());
    rt->time().setTimeScale(1);
    seconds(0.15f);
    EXPECT_TRUE(pool.selectedParticlesLow.empty());
    EXPECT_EQ(pool.particlesLow.size(), 1u);
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

// The hole bar breaks into pieces along each half, in the bar's light slate: in the slow motion
// that can follow, they hang spread over the half, never as one dark dot beside the character.
TEST_F(Pool, TheHoleBarBreaksIntoPiecesAlongItsHalvesNotIntoADarkDot) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    SceneObject& holeBar = *world().specialHoleBar;
    holeBar.setActive(true);
    holeBar.setWorldPosition({0, character().object().worldPosition().y + 1, 0});
    frames(1);
    character().onTriggerBegin(*holeBar.findChild("bar"));
    rt->time().setTimeScale(0.1f);
    seconds(1.0f);
    for (const char* half : {"exp1", "exp2"}) {
        SCOPED_TRACE(half);
        const auto particles = holeBar.findChild(half)->getComponent<ParticleEmitter>()->liveParticles();
        ASSERT_GT(particles.size(), 10u);
        float left = 1e9f, right = -1e9f;
        for (const auto& p : particles) {
            left = std::min(left, p.position.x);
            right = std::max(right, p.position.x);
            EXPECT_GT(p.color.r + p.color.g + p.color.b, 1.2f) << "a dark piece";
        }
        EXPECT_GT(right - left, 0.8f) << "the pieces stand together as one dot";
    }
}

}  // namespace
}  // namespace mw

// What the character does when it touches the floor, a coin, a jumper, a super jumper or a
// hole bar.
#include "character/main_character_controller.h"
#include "character/objects_pool.h"
#include "game/game_feel.h"
#include "game/game_launch.h"
#include "levels/level_table.h"
#include "platform/audio/sound_source.h"
#include "platform/device/device.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/body.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/animator.h"
#include "skins/skin_controller.h"
#include "world/scene_controller.h"
#include "world/world_tags.h"

namespace mw {

void MainCharacterController::onCollisionBegin(SceneObject& other) {
    // Set here and cleared by a tap launch in the frame updates; bounces leave it as it is.
    if (other.tag() == tag::floor) isGrounded = true;
}

void MainCharacterController::onTriggerBegin(SceneObject& other) {
    const std::string& touched = other.tag();
    if (touched == tag::coin) {
        touchCoin(other);
    } else if (touched == tag::jumper) {
        touchJumper(other);
    } else if (touched == tag::superjumper) {
        touchSuperJumper(other);
    } else if (touched == tag::holebar) {
        touchHoleBar(other);
    }
}

void MainCharacterController::touchCoin(SceneObject& coin) {
    // After game over the coin stays where it is, uncollected.
    if (gameLaunch(runtime()).values.gameOver) return;
    coin.setActive(false);
    SkinController& store = *gameLaunch(runtime()).live.skinController;
    store.moneyAndStuff.addCoins(1);
    ++coinsTaken;
    store.SaveMoneyAndStuff();
    if (starAnimator) {
        starAnimator->object().setWorldPosition(coin.worldPosition());
        starAnimator->setTrigger("shine");
    }
    audioSource->playOneShot(clipCoin);
    if (GameFeel* feel = gameLaunch(runtime()).live.gameFeel) feel->Coin(coin.worldPosition());
}

void MainCharacterController::touchJumper(SceneObject& jumper) {
    if (gameLaunch(runtime()).values.gameOver) return;
    audioSource->playOneShot(clipJump);
    if (GameFeel* feel = gameLaunch(runtime()).live.gameFeel) feel->Bounce();
    sceneController->lastObject = &jumper;
    pool->ShowExplosion(TypeOfObject::PARTICLES_LOW, *lowExplosion, jumper.worldPosition());
    sceneController->ChangePos(jumper, false);
    // Jump ignores this when the character already rises faster than a fifth of the force, so the
    // sound, the explosion and ChangePos can happen without a new launch: at 30 times a level
    // factor of 1, the limit is 6.
    Jump(jumperSpeed * levelRow(gameLaunch(runtime()).values.Level).jump);
}

void MainCharacterController::touchSuperJumper(SceneObject& superJumper) {
    if (gameLaunch(runtime()).values.gameOver) return;
    audioSource->playOneShot(clipJunpStronger);
    if (GameFeel* feel = gameLaunch(runtime()).live.gameFeel) feel->SuperLaunch();
    pool->ShowExplosion(TypeOfObject::PARTICLES_BIG, *bigExxplosion, superJumper.worldPosition());
    // One real second after this, checkParticles lets NotTutorialUpdate stop the smoke once the
    // vertical speed is below 10.
    ActivateParticles(2);
    // Time runs at 0.1 for one real second before it returns to 1.
    startRoutine(SlowMotionEffect());
    superJumper.setActive(false);
    Jump(superJumperSpeed * levelRow(gameLaunch(runtime()).values.Level).superJump);
    device().vibrate();
}

void MainCharacterController::touchHoleBar(SceneObject& bar) {
    // The trigger leads here, and so does onPhysicsStep for a step that skips over the bar; the
    // flag keeps one pass to one slowdown until onPhysicsStep finds the character clear.
    if (inHoleBarPass_) return;
    inHoleBarPass_ = true;
    // The sign is kept: a rise of 10 becomes 7, a fall of -10 becomes -7. After game over
    // HoleTouch changes nothing, yet the bar still bursts.
    HoleTouch(0.7f * rigid2D->velocity().y);
    // The halves and bursts are looked up under the bar's parent, not under the bar that was
    // touched.
    SceneObject* holeBar = bar.parent();
    if (!holeBar) return;
    for (const char* name : holebar_part::halves)
        if (SceneObject* img = holeBar->findChild(name)) img->setActive(false);
    for (const char* name : holebar_part::bursts)
        if (SceneObject* exp = holeBar->findChild(name)) exp->setActive(true);
    for (const char* name : holebar_part::bursts)
        if (SceneObject* exp = holeBar->findChild(name))
            if (auto* emitter = exp->getComponent<ParticleEmitter>()) emitter->play();
}

}  // namespace mw

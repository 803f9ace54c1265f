/*
 * Moves the character by taps and steering, and turns climbed height into score and experience.
 * Each frame, unless the spinner is up, runs either the tutorial update or the normal one; both
 * refresh the tap flag through applyTapRule and launch only when a tap finds the character
 * grounded. OkLogo and OkTutorial mark the stages: one tap dismisses the logo, a later one
 * launches. In the tutorial that launch also starts a routine which freezes the body in mid-air
 * and waits on the same tap flag.
 */
#include "character/main_character_controller.h"

#include <cmath>
#include <limits>
#include <string>

#include "character/input_touch.h"
#include "game/game_launch.h"
#include "game/game_manager.h"
#include "game/settings_keys.h"
#include "levels/level_table.h"
#include "platform/device/log.h"
#include "platform/particles/particle_emitter.h"
#include "platform/physics/body.h"
#include "platform/scene/draw_blend.h"
#include "platform/scene/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/storage/settings.h"
#include "skins/skin_controller.h"

namespace mw {

void MainCharacterController::onFirstFrame() {
    OkTutorial = false;
    OkLogo = false;
    rigid2D = object().getComponent<Body>();
    minY = object().worldPosition().y;
    Log::info(plainNumber(time().timeScale()));
}

void MainCharacterController::onFrame() {
    if (gameManager->spinner && gameManager->spinner->activeInHierarchy()) return;
    if (gameManager->TutorialAlreadyLearned || OkTutorial) {
        NotTutorialUpdate();
    } else {
        TutorialUpdate();
    }
}

// A press that begins below the tap line is a tap; above it, the flag keeps its value. A tap key
// or button is a tap below the line, so on the next frame the flag falls back as after a press.
void MainCharacterController::applyTapRule() {
    const Input& in = input();
    const bool below = in.pointer().y < static_cast<float>(tapLine(in.screenHeight()));
    const bool key = in.tapBegan();
    if (below || key || tappedByKey_) upTouch = key || (below && in.pressBegan());
    // With the line at 600, a press begun at y 500 gives true, then false while it is held there.
    // After a key tap, tappedByKey_ makes the next frame clear the flag even with the pointer
    // above the line.
    tappedByKey_ = key;
}

void MainCharacterController::TutorialUpdate() {
    applyTapRule();
    rigid2D->setVelocity({horizontalAxis * velSpeed, rigid2D->velocity().y});
    if (!(upTouch && isGrounded)) return;
    if (!OkLogo) {
        gameManager->HideLogoIntro();
        OkLogo = true;
    } else if (!OkTutorial && gameManager->finishHide) {
        gameManager->HideTutorial();
        Jump(jumpSpeed);
        isGrounded = false;
        startRoutine(Tutorial());
    }
}

Routine MainCharacterController::Tutorial() {
    ++gameLaunch(runtime()).values.countTutorial;
    gameManager->Show_Arrows();
    if (gameLaunch(runtime()).values.countTutorial > 0) setting::new_tutorial.write(settings());
    co_await waitRealSeconds(0.1f);
    const Vec2 velocity = rigid2D->velocity();
    rigid2D->setVelocity({0, 0});
    rigid2D->setSimulated(false);
    // Hangs in mid-air until the next tap below the tap line. The tutorial screen may close on a
    // press that does not release the character: the prompt then says what to do.
    bool prompted = false;
    // onFrame keeps refreshing upTouch while this waits; isGrounded was cleared at the launch, so
    // the tap that releases the character does not launch it again.
    while (!upTouch) {
        if (!prompted && !gameManager->tutorialScreenUp()) {
            gameManager->ShowTapPrompt();
            prompted = true;
        }
        co_await waitEndOfFrame();
    }
    if (prompted) gameManager->HideTutorial();
    rigid2D->setVelocity(velocity);
    rigid2D->setSimulated(true);
    OkTutorial = true;
}

void MainCharacterController::NotTutorialUpdate() {
    Points();
    if (OkTutorial && OkLogo && gameManager->finishHide && gameLaunch(runtime()).live.inputTouch)
        horizontalAxis = gameLaunch(runtime()).live.inputTouch->HorizontalTouch;
    applyTapRule();
    if (checkParticles && rigid2D->velocity().y < 10) {
        SmokeTrail->stop();
        checkParticles = false;
    }
    rigid2D->setVelocity({horizontalAxis * velSpeed, rigid2D->velocity().y});
    // The spin pauses during slow motion; at normal speed, full right steering turns the body by
    // -250 per second.
    if (time().timeScale() == 1.0f)
        rigid2D->setRotation(rigid2D->rotation() + horizontalAxis * -250.0f * time().deltaTime());
    if (!(upTouch && isGrounded)) return;
    if (!OkLogo) {
        if (!OkTutorial) {
            gameLaunch(runtime()).values.okAdCoins = false;
            gameManager->HideLogoIntro();
            OkLogo = true;
        }
    } else if (gameManager->finishHide) {
        if (!OkTutorial) {
            gameManager->HideTutorial();
            OkTutorial = true;
        }
        Jump(jumpSpeed);
        isGrounded = false;
    }
}

void MainCharacterController::Jump(float js) {
    if (gameLaunch(runtime()).values.gameOver) return;
    // A character already rising faster than a fifth of the launch keeps its speed: with js 20,
    // anything above 4 is left alone.
    if (rigid2D->velocity().y > 0.2f * js) return;
    // Clearing the vertical speed first makes the launch the same whether the character was
    // falling or at rest.
    rigid2D->setVelocity({rigid2D->velocity().x, 0});
    rigid2D->addForce({0, js});
}

void MainCharacterController::HoleTouch(float js) {
    if (gameLaunch(runtime()).values.gameOver) return;
    rigid2D->setVelocity({rigid2D->velocity().x, js});
}

void MainCharacterController::Points() {
    const float y = object().worldPosition().y;
    const float dy = y - lastY;
    // lastY is the greatest height scored so far, so falling and climbing back earn nothing twice.
    if (!(dy > 0)) return;
    const float f = levelRow(gameLaunch(runtime()).values.Level).sum;
    // With times2, dy 2 and f 3, experience gains 1 + 6 = 7 while fscore gains 6: the bonus half
    // is neither scaled by the level nor scored.
    const float gain = (times2 ? dy * 0.5f : 0.0f) + dy * f;
    gameLaunch(runtime()).live.skinController->moneyAndStuff.exp += gain;
    fscore = fscore + dy * f;
    score = truncatedScore(fscore);
    lastY = y;
}

void MainCharacterController::Points1() {
    const float a = (object().worldPosition().y - minY) * levelRow(gameLaunch(runtime()).values.Level).sum;
    // top holds the truncated score, so a dip in height never lowers it.
    if (a > top) {
        score = truncatedScore(a);
        top = static_cast<float>(score);
    }
}

int MainCharacterController::truncatedScore(float s) {
    // 2^31 is the first float past the largest int; converting it or anything above is undefined.
    constexpr float kPastTop = 2147483648.0f;
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(s)) return 0;
    if (s >= kPastTop) return std::numeric_limits<int>::max();
    if (s <= -kPastTop) return std::numeric_limits<int>::min();
    return static_cast<int>(s);
}

void MainCharacterController::RestartGame() {
    if (!initialPos) return;
    object().setWorldPosition(initialPos->worldPosition());
    snapDrawnPose(object());
}

}  // namespace mw

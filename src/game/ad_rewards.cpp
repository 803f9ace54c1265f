// The rewards a watched video earns: 15 coins on the intro screen, or a power jump that
// continues the run; the wait for the video, and the sign when there is none.
#include <cmath>

#include "ads/ads_manager.h"
#include "character/main_character_controller.h"
#include "game/game_manager.h"
#include "platform/audio/sound_source.h"
#include "platform/scene/draw_blend.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/ui/button.h"
#include "platform/ui/curve.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "progress/skin_controller.h"
#include "progression/improvements_system.h"
#include "world/scene_controller.h"

namespace mw {
namespace {

constexpr int kRewardCoins = 15;

void setInteractable(SceneObject* obj, bool on) {
    if (!obj) return;
    if (auto* button = obj->getComponent<Button>()) button->interactable = on;
}

}  // namespace

void GameManager::LoadAdReward(int i) {
    AdsRewardedVideo* rewarded = AdsManager::instance->adsRewarded.get();
    if (i == 1) {
        if (buttonCoinx10) buttonCoinx10->setActive(false);
        okAdCoins = true;
        coinButton = true;
        coinReward = true;
        startRoutine(SpinnerForReward(rewarded, 3));
    } else if (i == 0) {
        setInteractable(buttonAd, false);
        jumpReward = true;
        showButton = false;
        bombButton = true;
        startRoutine(SpinnerForReward(rewarded, 1));
    }
}

Routine GameManager::SpinnerForReward(AdsRewardedVideo* aw, float time) {
    if (spinner) spinner->setActive(true);
    co_await waitSeconds(time);
    float s = 0;
    co_await waitSeconds(0.5f);
    for (;;) {
        const bool loaded = aw->IsLoaded();
        s += 0.5f;
        if (s >= 5 || loaded) {
            bool failed = true;
            if (loaded) {
                aw->ShowReward();
                failed = AdsManager::instance->adsRewarded->isFailed;
            }
            if (failed) {
                if (coinButton) {
                    coinButton = false;
                    if (buttonCoinx10) buttonCoinx10->setActive(true);
                }
                if (bombButton) {
                    bombButton = false;
                    setInteractable(buttonAd, true);
                }
                startRoutine(CartelError());
            }
            co_await waitSeconds(0.2f);
            break;
        }
        co_await waitSeconds(0.5f);
    }
    if (spinner) spinner->setActive(false);
    coinButton = false;
    bombButton = false;
}

Routine GameManager::CartelError() {
    if (!errorAdMessage) co_return;
    errorAdMessage->setActive(true);
    float t = 0;
    co_await waitSeconds(2);
    Image* sign = errorAdMessage->getComponent<Image>();
    SceneObject* textObject = errorAdMessage->findChild("text");
    SceneObject* smileObject = errorAdMessage->findChild("smile");
    Text* text = textObject ? textObject->getComponent<Text>() : nullptr;
    Image* smile = smileObject ? smileObject->getComponent<Image>() : nullptr;
    const Color signColor = sign ? sign->color : Color{};
    const Color textColor = text ? text->color : Color{};
    const Color smileColor = smile ? smile->color : Color{};
    const Color clear{0, 0, 0, 0};
    while (t <= 1) {
        if (sign) sign->color = lerp(signColor, clear, t);
        if (text) text->color = lerp(textColor, clear, t);
        if (smile) smile->color = lerp(smileColor, clear, t);
        co_await waitEndOfFrame();
        t += 2 * this->time().deltaTime();
    }
    errorAdMessage->setActive(false);
    if (sign) sign->color = signColor;
    if (text) text->color = textColor;
    if (smile) smile->color = smileColor;
    AdsManager::instance->adsRewarded->RESTART();
}

Routine GameManager::AnimationCoins() {
    SkinController& store = *SkinController::skinController;
    if (mainCharacter && mainCharacter->audioSource)
        mainCharacter->audioSource->playOneShot(mainCharacter->clipTooManyCoins);
    float t = 0;
    const int target = store.moneyAndStuff.total_money + kRewardCoins;
    while (t < 1) {
        t += time().deltaTime();
        const float c = clamp01(animationScale.evaluate(t));
        const float k = 1 + 0.5f * c;
        if (text_money) text_money->object().transform().setLocalScale({k, k});
        store.moneyAndStuff.total_money = static_cast<int>(
            lerp(static_cast<float>(store.moneyAndStuff.total_money), static_cast<float>(target), t));
        co_await waitEndOfFrame();
    }
    store.moneyAndStuff.total_money = target;
    store.SaveMoneyAndStuff();
    AdsManager::instance->adsRewarded->RequestRewardVideo();
    if (store.moneyAndStuff.total_money >= 50 && exclamationSkins) exclamationSkins->setActive(true);
}

void GameManager::PowerJUMP() {
    MainCharacterController& c = *mainCharacter;
    if (floor) floor->setActive(false);
    if (c.audioSource) c.audioSource->playOneShot(explosion);
    if (moreExp) moreExp->setActive(true);
    c.times2 = true;
    AdsManager::instance->adBannerView->HideBanner();
    if (screenGameOver) screenGameOver->setActive(false);
    if (posPowerJump) {
        const Vec3 target = posPowerJump->worldPosition();
        c.object().setWorldPosition({target.x, target.y, c.object().worldPosition().z});
        snapDrawnPose(c.object());
    }
    gameOver = false;
    c.Jump(levelRow(ImprovementsSystem::Level).dynamite * 250);
    c.ActivateParticles(4.5f);
    if (sceneController && sceneController->specialHoleBar) {
        sceneController->specialHoleBar->setActive(false);
        sceneController->LastHOLEBAR += 150;
    }
    startRoutine(WaitTimeAndStartAgain());
}

Routine GameManager::WaitTimeAndStartAgain() {
    co_await waitRealSeconds(0.02f);
    time().setTimeScale(0.1f);
    co_await waitRealSeconds(1);
    time().setTimeScale(1);
}

}  // namespace mw

// The rewards a watched video earns: 15 coins on the intro screen, or a power jump that
// continues the run; the wait for the video, and the sign when there is none.
#include <algorithm>
#include <cmath>

#include "ads/ads_manager.h"
#include "character/main_character_controller.h"
#include "game/game_manager.h"
#include "levels/level_table.h"
#include "platform/audio/sound_source.h"
#include "platform/scene/draw_blend.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/ui/button.h"
#include "platform/ui/curve.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "skins/skin_controller.h"
#include "world/scene_controller.h"

namespace mw {
namespace {

constexpr int kRewardCoins = 15;
// How long after a failed load or a video closed early the next video is asked for.
constexpr float kVideoRetrySeconds = 5;

void setInteractable(SceneObject* obj, bool on) {
    if (!obj) return;
    if (auto* button = obj->getComponent<Button>()) button->interactable = on;
}

}  // namespace

void GameManager::LoadAdReward(int i) {
    AdsRewardedVideo* rewarded = gameLaunch(runtime()).live.adsManager->adsRewarded.get();
    if (i == 1) {
        if (buttonCoinx10) buttonCoinx10->setActive(false);
        launch().okAdCoins = true;
        coinButton = true;
        coinReward = true;
        startRoutine(SpinnerForReward(rewarded, 3, VideoReward::Coins));
    } else if (i == 0) {
        setInteractable(buttonAd, false);
        jumpReward = true;
        showButton = false;
        bombButton = true;
        startRoutine(SpinnerForReward(rewarded, 1, VideoReward::PowerJump));
    }
}

Routine GameManager::SpinnerForReward(AdsRewardedVideo* aw, float time, VideoReward reward) {
    if (spinner) spinner->setActive(true);
    // A press with no video loaded or on its way asks for one, so a button that came back works.
    if (!aw->IsLoaded() && !aw->isLoading()) aw->RequestRewardVideo();
    co_await waitSeconds(time);
    float s = 0;
    co_await waitSeconds(0.5f);
    for (;;) {
        const bool loaded = aw->IsLoaded();
        s += 0.5f;
        if (s >= 5 || loaded) {
            // Failed unless the video is up: a later load that failed does not undo a shown one.
            bool failed = true;
            if (loaded) {
                failed = !aw->ShowReward();
                if (!failed) videoShownFor_ = reward;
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

// After a failed load or a video closed before its end, the next video is asked for now and
// then, so that the offer works again once the network fills.
Routine GameManager::KeepAVideoComing() {
    for (;;) {
        co_await waitRealSeconds(kVideoRetrySeconds);
        AdsRewardedVideo& rewarded = *gameLaunch(runtime()).live.adsManager->adsRewarded;
        if (rewarded.wantsAnotherVideo()) rewarded.RequestRewardVideo();
    }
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
    gameLaunch(runtime()).live.adsManager->adsRewarded->RESTART();
}

// The coins are the player's the moment the video pays: credited and saved at once, so that
// leaving the scene mid-count loses none. The count-up is only what the counter shows.
Routine GameManager::AnimationCoins() {
    SkinController& store = *gameLaunch(runtime()).live.skinController;
    if (mainCharacter && mainCharacter->audioSource)
        mainCharacter->audioSource->playOneShot(mainCharacter->clipTooManyCoins);
    float t = 0;
    const int from = store.moneyAndStuff.total_money;
    store.moneyAndStuff.addCoins(kRewardCoins);
    const int target = store.moneyAndStuff.total_money;
    store.SaveMoneyAndStuff();
    int shown = from;
    while (t < 1) {
        t += time().deltaTime();
        const float c = clamp01(animationScale.evaluate(t));
        const float k = 1 + 0.5f * c;
        if (text_money) text_money->object().transform().setLocalScale({k, k});
        // In whole numbers of double width: a float of a count near the top is past the integer range.
        const double step =
            (static_cast<double>(target) - shown) * std::clamp(static_cast<double>(t), 0.0, 1.0);
        shown += static_cast<int>(step);
        coinsStillCounting_ = target - shown;
        co_await waitEndOfFrame();
    }
    coinsStillCounting_ = 0;
    gameLaunch(runtime()).live.adsManager->adsRewarded->RequestRewardVideo();
    if (store.moneyAndStuff.total_money >= 50 && exclamationSkins) exclamationSkins->setActive(true);
}

void GameManager::PowerJUMP() {
    MainCharacterController& c = *mainCharacter;
    if (floor) floor->setActive(false);
    if (c.audioSource) c.audioSource->playOneShot(explosion);
    if (moreExp) moreExp->setActive(true);
    c.times2 = true;
    gameLaunch(runtime()).live.adsManager->adBannerView->HideBanner();
    if (screenGameOver) screenGameOver->setActive(false);
    if (posPowerJump) {
        const Vec3 target = posPowerJump->worldPosition();
        c.object().setWorldPosition({target.x, target.y, c.object().worldPosition().z});
        snapDrawnPose(c.object());
    }
    launch().gameOver = false;
    c.Jump(levelRow(gameLaunch(runtime()).values.Level).dynamite * 250);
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

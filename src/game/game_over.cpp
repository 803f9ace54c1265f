// How a run ends and how the player leaves it: game over, recovery, restart, the way to the
// skin screen and the full reset.
#include <algorithm>
#include <string>

#include "ads/ads_manager.h"
#include "character/main_character_controller.h"
#include "game/game_manager.h"
#include "game/high_score_board.h"
#include "game/settings_keys.h"
#include "levels/carteles.h"
#include "levels/level_table.h"
#include "levels/level_up_record.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/clip_player.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "replay/best_run.h"
#include "replay/replay_reading.h"
#include "scene_change/transition_and_change.h"
#include "skins/skin_controller.h"

namespace mw {

void GameManager::GameOver() {
    AdsManager& ads = *gameLaunch(runtime()).live.adsManager;
    gameLaunch(runtime()).live.skinController->SaveMoneyAndStuff();
    launch().gameOver = true;
    if (timeToInterstitial) {
        startRoutine(SpinnerForInterstitial());
    } else {
        ads.adBannerView->RequestBanner();
    }
    if (carteles) carteles->ShowAtGameOver();
    launch().cantDeaths += 1;
    const int score = mainCharacter->score;
    if (text_score) text_score->text = std::to_string(score);
    if (text_runCoins)
        text_runCoins->text = std::string("+").append(std::to_string(mainCharacter->coinsTaken));
    if (text_bestOver) text_bestOver->text = std::to_string(std::max(score, Score));
    if (screenGameOver) screenGameOver->setActive(true);
    if (!showButton && buttonAd) {
        if (auto* button = buttonAd->getComponent<Button>()) button->interactable = false;
        if (auto* clip = buttonAd->getComponent<ClipPlayer>()) {
            clip->stop();
            clip->rewind();
        }
    }
    if (highScoreBoard) highScoreBoard->RecordRun(score, gameLaunch(runtime()).values.Level, score > Score);
    if (score > Score) {
        setting::zelk_score.write(settings(), score);
        Score = score;
    }
}

void GameManager::NotGameOver() {
    launch().gameOver = false;
    if (screenGameOver) screenGameOver->setActive(false);
    if (text_score) text_score->text = std::to_string(mainCharacter->score);
    gameLaunch(runtime()).live.adsManager->adBannerView->HideBanner();
}

Routine GameManager::SpinnerForInterstitial() {
    AdsInterstitial& interstitial = *gameLaunch(runtime()).live.adsManager->adsInterstitial;
    if (spinner) spinner->setActive(true);
    Log::info("ENTRO REQUEST INTERSTITIAL");
    float s = 0;
    bool loaded = false;
    for (;;) {
        loaded = interstitial.IsLoaded();
        co_await waitSeconds(0.1f);
        s += 0.1f;
        if (s > 5 || loaded) break;
    }
    if (loaded) interstitial.ShowIntertitial();
    co_await waitSeconds(0.2f);
    if (spinner) spinner->setActive(false);
    timeToInterstitial = false;
}

void GameManager::Restart() {
    if (transitionAndChange->isTransitioning) return;
    Log::info("SET SFX");
    gameLaunch(runtime()).live.adsManager->adBannerView->HideBanner();
    transitionAndChange->PlaySlider(transitionAndChange->posRight, {0, 0}, 0);
}

void GameManager::GoToSkins() {
    if (transitionAndChange->isTransitioning) return;
    // The skin screen's controls sit where the banner would.
    gameLaunch(runtime()).live.adsManager->adBannerView->HideBanner();
    transitionAndChange->PlaySlider(transitionAndChange->posRight, {0, 0}, 1);
}

// Everything goes: the settings, the progress file, and the progress the game holds in memory,
// or the next save would write the old coins, skins and experience back.
void GameManager::HARDRESET() {
    SkinController& store = *gameLaunch(runtime()).live.skinController;
    settings().removeAll();
    store.DeleteMoneyAndStuff();
    forgetLevelUp(runtime());
    store.moneyAndStuff = MoneyAndStuff::makeNew();
    store.SkinSelected = 0;
    gameLaunch(runtime()).values.Level = 0;
    if (mainCharacterImage) mainCharacterImage->sprite = store.skinSprite(0);
    if (carteles) carteles->carteles.clear();
    // The best run goes with the best score: a new player has no ghost.
    gameLaunch(runtime()).values.bestRun = {};
    if (!runtime().dataFolder().empty() && runtime().whyNotSaving().empty()) {
        BestRunFile(runtime().dataFolder(), &runtime().saves()).remove();
        // The table of best runs starts over too, or a new player's first run would be
        // celebrated as a new best under a table of the old player's higher scores.
        // In the same queue as the board's saves, so a run saved just before never comes back.
        HighScoreFile table(runtime().dataFolder(), runtime().whyNotSaving());
        table.writeThrough(&runtime().saves());
        table.save(HighScoreTable{});
    }
    runtime().loadScene(0);
}

}  // namespace mw

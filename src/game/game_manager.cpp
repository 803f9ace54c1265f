#include "game/game_manager.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "ads/ads_manager.h"
#include "character/main_character_controller.h"
#include "game/game_feel.h"
#include "game/settings_keys.h"
#include "language_and_tutorial/show_black_screen.h"
#include "levels/level_table.h"
#include "platform/ads/ad_network.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/sound_source.h"
#include "platform/device/device.h"
#include "platform/device/log.h"
#include "platform/scene/input.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/storage/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "skins/skin_controller.h"
#include "world/camera_movement.h"

namespace mw {

GameLaunchValues& GameManager::launch() {
    return gameLaunch(runtime()).values;
}

WallClock::TimePoint GameManager::processStart() {
    if (!launch().toGetAds) launch().toGetAds = clock().now();
    return *launch().toGetAds;
}

std::string GameManager::formatWhole(double value) {
    const double whole = std::round(value);
    // The counter changes on most frames of a climb: whole numbers of a counter's size are
    // written as integers, which is the same text as "%.0f" gives them, for far less.
    if (std::fabs(whole) < 1e15) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(whole)).ptr;
        return std::string(digits, end);
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return std::string(buffer) == "-0" ? "0" : buffer;
}

void GameManager::onFirstFrame() {
    processStart();
    Settings& s = settings();
    SkinController& store = *gameLaunch(runtime()).live.skinController;
    AdsManager& ads = *gameLaunch(runtime()).live.adsManager;

    // 1. Language.
    launch().idioma = static_cast<Idiomas>(setting::idioma.read(s));
    if (blackScreen) blackScreen->CambiarIdioma(launch().idioma);
    // The ads the network shows are the game's own house ads, in the player's language.
    if (houseAdPicture)
        runtime().ads().setHouseAd(
            HouseAd{houseAdPicture,
                    launch().idioma == Idiomas::es ? "¡Avatares nuevos por ganar!" : "New skins to win!",
                    launch().idioma == Idiomas::es ? "Sube más alto y sortea uno por 50 monedas"
                                                   : "Climb higher and draw one for 50 coins",
                    Color{1, 0.78f, 0.24f, 1}});

    // 2. Sound settings, onto the toggles before any listener of ours exists.
    const bool sound = setting::sfx.read(s);
    const bool music = setting::music.read(s);
    music_toggle->setIsOn(music);
    sound_toggle->setIsOn(sound);

    // 3-4. The saved music setting once per process; the effects' mute on every scene.
    if (!launch().firstTime) {
        MusicOFF(*music_toggle);
        launch().firstTime = true;
    }
    SoundFXOFF(*sound_toggle);

    // 5. Listeners read the toggle itself.
    musicListener = music_toggle->addListener([this](bool) { MusicOFF(*music_toggle); });
    soundListener = sound_toggle->addListener([this](bool) { SoundFXOFF(*sound_toggle); });

    // 6-8.
    if (store.audioMusic) store.audioMusic->volume = 0.5f;
    if (mainCharacterImage) mainCharacterImage->sprite = store.skinSprite(store.SkinSelected);
    finishHide = false;
    if (spinner) spinner->setActive(false);
    showButton = true;

    // 9. Interstitial cadence.
    const WallClock::TimePoint now = clock().now();
    timeToInterstitial = launch().cantDeaths % 4 == 0 && launch().cantDeaths != 0;
    if (WallClock::secondsBetween(ads.timeInterstital, now) > 150) {
        timeToInterstitial = true;
        ads.timeInterstital = now;
    }

    // 10. Coin-button cadence: the minute test only when the count test fails.
    const bool byCount = launch().cantDeaths % 3 == 0 && launch().cantDeaths != 0 && !launch().okAdCoins;
    if (byCount || WallClock::secondsBetween(*launch().toGetAds, now) / 60.0 > 1) {
        launch().toGetAds = now;
        if (buttonCoinx10) buttonCoinx10->setActive(true);
    }

    // 11-12. Ads.
    if (timeToInterstitial) {
        Log::warning("REQUEST INTERSTITAL");
        ads.adsInterstitial->RequestInterstitial();
    }
    ads.adsRewarded->RequestRewardVideo();
    startRoutine(KeepAVideoComing());

    // 13-18.
    Score = setting::zelk_score.read(s);
    TutorialAlreadyLearned = setting::new_tutorial.read(s);
    launch().gameOver = false;
    if (bestScore) bestScore->text = std::to_string(Score);
    if (store.moneyAndStuff.total_money >= 50 && exclamationSkins) exclamationSkins->setActive(true);
    coinButton = false;
    bombButton = false;
}

void GameManager::onFrame() {
    // The back key's quit is the Quit of the pause card (PauseCard), so a run never ends by a
    // stray key. In a run the arrows steer; on the intro and the cards they move the highlight.
    input().setArrowsSteer(finishHide && !launch().gameOver);
    handOutReward();
    fallTest();
    refreshCounters();
}

// A won reward pays the request whose video was watched; one won with no such request pending
// goes to whichever is pending, coins first.
void GameManager::handOutReward() {
    AdsRewardedVideo& rewarded = *gameLaunch(runtime()).live.adsManager->adsRewarded;
    if (!rewarded.isRewardedWinned) return;
    VideoReward pay = VideoReward::None;
    if (videoShownFor_ == VideoReward::Coins && coinReward) {
        pay = VideoReward::Coins;
    } else if (videoShownFor_ == VideoReward::PowerJump && jumpReward) {
        pay = VideoReward::PowerJump;
    } else if (coinReward) {
        pay = VideoReward::Coins;
    } else if (jumpReward) {
        pay = VideoReward::PowerJump;
    }
    if (pay == VideoReward::None) return;
    rewarded.isRewardedWinned = false;
    videoShownFor_ = VideoReward::None;
    time().setTimeScale(1);
    audio().setMasterVolume(1);
    if (pay == VideoReward::Coins) {
        coinReward = false;
        startRoutine(AnimationCoins());
    } else {
        jumpReward = false;
        PowerJUMP();
    }
}

void GameManager::fallTest() {
    const float characterY = mainCharacter->object().worldPosition().y;
    if (cameraMovement->maxY - characterY > 5 && !launch().gameOver) {
        GameOver();
    } else if (cameraMovement->maxY - characterY < 5 && launch().gameOver) {
        NotGameOver();
    }
}

void GameManager::refreshCounters() {
    const SkinController& store = *gameLaunch(runtime()).live.skinController;
    const int score = mainCharacter->score;
    const int level = gameLaunch(runtime()).values.Level;
    const int points = levelRow(level).points;
    const double exp = std::round(store.moneyAndStuff.exp);
    const int money = store.moneyAndStuff.total_money - coinsStillCounting_;
    ShownCounters& was = shown_;
    const bool fresh = !was.any;
    if (fresh || score != was.score) {
        if (realScore) realScore->text = std::to_string(score);
        if (score > Score && bestScore) bestScore->text = std::to_string(score);
    }
    if ((fresh || exp != was.exp || points != was.points) && nextUpgrade)
        nextUpgrade->text = formatWhole(exp) + "/" + std::to_string(points);
    if ((fresh || level != was.level) && level_text) level_text->text = std::to_string(level);
    if ((fresh || money != was.money) && text_money) text_money->text = std::to_string(money);
    was = {score, level, points, money, exp, true};
    // Passing the best of the runs before is marked once a run, while it climbs.
    if (score > Score && Score > 0 && !bestPassed_ && !launch().gameOver) {
        bestPassed_ = true;
        if (GameFeel* feel = gameLaunch(runtime()).live.gameFeel) feel->PassedBest();
    }
}

void GameManager::onDisable() {
    // The listeners capture this, so they must not stay on a toggle that outlives the manager.
    if (music_toggle) music_toggle->removeListener(musicListener);
    if (sound_toggle) sound_toggle->removeListener(soundListener);
    musicListener = soundListener = 0;
}

}  // namespace mw

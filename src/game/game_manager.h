#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/game_launch.h"
#include "platform/audio/sound_clip.h"
#include "platform/device/wall_clock.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/ui/curve.h"
#include "platform/ui/sprite.h"

namespace mw {

class SceneObject;
class Transform;
class Image;
class Text;
class Toggle;
class ShowBlackScreen;
class CameraMovement;
class SceneController;
class MainCharacterController;
class Carteles;
class TransitionAndChange;
class AdsRewardedVideo;
class HighScoreBoard;

// What a rewarded video is watched for.
enum class VideoReward { None, Coins, PowerJump };

// The game controller: prepares the game scene on its first frame, watches the run every frame
// (back key, rewards, the fall test, the counters). What outlives the scene is in the launch
// state (game/game_launch.h).
class GameManager : public Component {
public:
    // Scene data.
    ShowBlackScreen* blackScreen = nullptr;
    CameraMovement* cameraMovement = nullptr;
    SceneController* sceneController = nullptr;
    MainCharacterController* mainCharacter = nullptr;
    Image* mainCharacterImage = nullptr;
    Carteles* carteles = nullptr;
    HighScoreBoard* highScoreBoard = nullptr;  // this device's best runs
    TransitionAndChange* transitionAndChange = nullptr;
    SceneObject* screenGameOver = nullptr;
    SceneObject* buttonAd = nullptr;
    SceneObject* buttonCoinx10 = nullptr;
    SceneObject* buttonSkins = nullptr;
    SceneObject* buttonIdioma = nullptr;
    SceneObject* buttonAyuda = nullptr;
    SceneObject* exclamationSkins = nullptr;
    SceneObject* spinner = nullptr;
    Transform* posPowerJump = nullptr;
    SceneObject* nextImprove = nullptr;
    SceneObject* textNext = nullptr;
    SceneObject* moreExp = nullptr;
    SceneObject* floor = nullptr;
    SceneObject* errorAdMessage = nullptr;
    Image* Logo = nullptr;
    Text* upText = nullptr;
    std::vector<Image*> RIGHT_LEFT;
    Toggle* music_toggle = nullptr;
    Toggle* sound_toggle = nullptr;
    SoundClipRef explosion;
    Curve animationScale;      // the coin counter's pulse during a coin reward
    SpriteRef houseAdPicture;  // what the game's house ads show
    Text* text_score = nullptr;
    Text* text_money = nullptr;
    Text* realScore = nullptr;
    Text* bestScore = nullptr;
    Text* nextUpgrade = nullptr;
    Text* level_text = nullptr;
    Text* text_runCoins = nullptr;  // the game-over card: the coins this run took
    Text* text_bestOver = nullptr;  // and the best score

    // Values of the run.
    int Score = 0;
    bool timeToInterstitial = false;
    bool showButton = false;
    bool finishHide = false;
    bool TutorialAlreadyLearned = true;
    bool coinReward = false;
    bool jumpReward = false;

    void onFirstFrame() override;
    void onFrame() override;
    void onDisable() override;

    // Game over and restart.
    void GameOver();
    void NotGameOver();
    Routine SpinnerForInterstitial();
    void Restart();
    void GoToSkins();
    void HARDRESET();

    // Rewards of watched videos.
    void LoadAdReward(int i);
    Routine SpinnerForReward(AdsRewardedVideo* aw, float time, VideoReward reward);
    Routine CartelError();
    Routine AnimationCoins();
    void PowerJUMP();
    Routine WaitTimeAndStartAgain();

    // Intro, tutorial overlays and sound toggles.
    void HideLogoIntro();
    void HideTutorial();
    void Show_Arrows();
    // Whether the tutorial screen is up, and the prompt shown while the character still hangs
    // after it closed.
    bool tutorialScreenUp() const;
    void ShowTapPrompt();
    void Hide_Arrows();
    void MusicOFF(Toggle& toggle);
    void SoundFXOFF(Toggle& toggle);
    Routine HideLogo();
    Routine FadeInTapPrompt();
    Routine HideAllUiTutorials();
    Routine HIDE_ARROWS();
    Routine SHOW_ARROWS();

    // The "0" format of the experience counter: the nearest whole number, halves away from zero.
    static std::string formatWhole(double value);

private:
    // The launch state's values (idioma, gameOver, cantDeaths, ...) of this game's runtime.
    GameLaunchValues& launch();
    void handOutReward();
    Routine KeepAVideoComing();
    void refreshCounters();
    void fallTest();
    WallClock::TimePoint processStart();

    bool bestPassed_ = false;  // this run has passed the best score of the runs before
    bool coinButton = false;
    bool bombButton = false;
    int coinsStillCounting_ = 0;
    // What the counters show, so their texts are formatted only when a value changes.
    struct ShownCounters {
        int score = -1, level = -1, points = -1, money = -1;
        double exp = -1;  // as shown: whole points, so a climb's fractions format nothing
        bool any = false;
    } shown_;
    VideoReward videoShownFor_ =
        VideoReward::None;  // the request whose video is (or was last) up  // rewarded coins already owned
                            // that the counter has yet to show
    RoutineHandle promptFade_;
    int musicListener = 0;
    int soundListener = 0;
};

}  // namespace mw

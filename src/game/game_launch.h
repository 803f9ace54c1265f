#pragma once
#include <optional>
#include <vector>

#include "game/game_scene_parts.h"
#include "levels/cartel.h"
#include "platform/device/wall_clock.h"
#include "platform/scene/runtime.h"
#include "replay/attract.h"
#include "replay/best_run.h"

namespace mw {

class AdsManager;
class SkinController;
class SoundSource;

enum class Idiomas : int { en = 0, es = 1 };

// What the game's rules keep for a whole launch, outside any scene: plain values only, so that
// a run's start can be kept aside and put back by a copy.
struct GameLaunchValues {
    // The game controller's: set up once a launch, never reset by a scene load or the full reset.
    Idiomas idioma = Idiomas::en;
    bool gameOver = false;
    int cantDeaths = 0;
    bool okAdCoins = false;
    std::optional<WallClock::TimePoint> toGetAds;  // set up at first use
    bool firstTime = false;
    // The level system's: the level reached, and whether the saved one could not be read.
    int Level = 0;
    bool levelUnknown = false;
    int countTutorial = 0;  // the character's tutorial launches since the launch or the last language choice
    bool tutorial = false;  // the tutorial screen is to be shown
    // Signs still pending when the game scene goes (a restart, the skin screen) wait here for
    // the next game scene's board, so that none is lost; the full reset drops them.
    std::vector<Cartel> carriedOver;
    BestRun bestRun;
    Attract attract;
};

// The live objects that stand for the whole launch, not owned here: each sets itself and clears
// itself when it goes.
struct GameLaunchObjects {
    AdsManager* adsManager = nullptr;          // the one ad manager
    SkinController* skinController = nullptr;  // the one progress store
    InputTouch* inputTouch = nullptr;          // the game scene's steering input
    GameFeel* gameFeel = nullptr;              // the game scene's shake, flashes and bursts
    SoundSource* audio = nullptr;              // the level system's sound source
    // The game scene built last, and the scene it belongs to.
    GameSceneParts gameScene;
    const Scene* gameSceneScene = nullptr;
};

// The game's launch state: one per runtime, made with its first use and gone with the runtime,
// so the title screen's show (a second runtime in the process) has its own.
struct GameLaunch {
    GameLaunchValues values;
    GameLaunchObjects live;
};

inline GameLaunch& gameLaunch(Runtime& runtime) {
    return runtime.context<GameLaunch>();
}

// The game scene that runtime has loaded, as its scene data wired it (read by the state report,
// the bot, the show); none while another scene is loaded.
inline const GameSceneParts* currentGameScene(Runtime& runtime) {
    const GameLaunchObjects& live = gameLaunch(runtime).live;
    if (&runtime.scene() != live.gameSceneScene) return nullptr;
    return &live.gameScene;
}

}  // namespace mw

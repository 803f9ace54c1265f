#include "scenes/game_scenes.h"

#include <utility>

#include "ads/ads_manager.h"
#include "character/input_touch.h"
#include "character/main_character_controller.h"
#include "game/game_manager.h"
#include "platform/scene/runtime.h"
#include "progress/skin_controller.h"
#include "progression/carteles.h"
#include "progression/improvements_system.h"
#include "replay/best_run.h"
#include "scenes/art/game_art.h"
#include "scenes/game_scene.h"
#include "screens/show_black_screen.h"

namespace mw {

namespace {

// The highlight's ring comes from the art book, which may still be being drawn while the game
// starts: it is taken when the first scene is built, so nothing before that waits for the book.
template <void (*Build)(Scene&)>
void withRing(Scene& scene) {
    Highlight& highlight = Runtime::current().highlight();
    if (!highlight.ring) highlight.ring = gameArt().highlightRing;
    Build(scene);
}

}  // namespace

void registerGameScenes(Runtime& runtime) {
    runtime.registerScene(0, withRing<buildGameScene>);
    runtime.registerScene(1, withRing<buildSkinScreen>);
}

void resetLaunchState() {
    GameManager::resetProcessState();
    ImprovementsSystem::Level = 0;
    ImprovementsSystem::levelUnknown = false;
    MainCharacterController::countTutorial = 0;
    ShowBlackScreen::tutorial = false;
    BestRun::reset();
}

}  // namespace mw

namespace mw {

struct LaunchState::Held {
    Runtime* runtime = nullptr;
    Idiomas idioma = Idiomas::en;
    bool gameOver = false;
    int cantDeaths = 0;
    bool okAdCoins = false;
    std::optional<WallClock::TimePoint> toGetAds;
    bool firstTime = false;
    int level = 0;
    bool levelUnknown = false;
    SoundSource* levelAudio = nullptr;
    std::vector<Cartel> carriedOver;
    int countTutorial = 0;
    bool tutorial = false;
    SkinController* skinController = nullptr;
    InputTouch* inputTouch = nullptr;
    AdsManager* adsManager = nullptr;
    GhostTrack bestTrack;
    bool newBest = false;
    GameSceneSlot gameScene;
};

LaunchState::LaunchState() : held_(std::make_unique<Held>()) {}
LaunchState::~LaunchState() = default;

void LaunchState::swap() {
    using std::swap;
    Held& h = *held_;
    Runtime* now = Runtime::exists() ? &Runtime::current() : nullptr;
    swap(h.runtime, now);
    Runtime::makeCurrent(now);
    swap(h.idioma, GameManager::idioma);
    swap(h.gameOver, GameManager::gameOver);
    swap(h.cantDeaths, GameManager::cantDeaths);
    swap(h.okAdCoins, GameManager::okAdCoins);
    swap(h.toGetAds, GameManager::toGetAds);
    swap(h.firstTime, GameManager::firstTime);
    swap(h.level, ImprovementsSystem::Level);
    swap(h.levelUnknown, ImprovementsSystem::levelUnknown);
    swap(h.levelAudio, ImprovementsSystem::audio);
    swap(h.carriedOver, Carteles::carriedOver);
    swap(h.countTutorial, MainCharacterController::countTutorial);
    swap(h.tutorial, ShowBlackScreen::tutorial);
    swap(h.skinController, SkinController::skinController);
    swap(h.inputTouch, InputTouch::inputTouch);
    swap(h.adsManager, AdsManager::instance);
    swap(h.bestTrack, BestRun::track);
    swap(h.newBest, BestRun::newBest);
    swapGameSceneSlot(h.gameScene);
}

}  // namespace mw

#include "scenes/game_scenes.h"

#include "character/main_character_controller.h"
#include "game/game_manager.h"
#include "platform/scene/runtime.h"
#include "progression/improvements_system.h"
#include "replay/best_run.h"
#include "scenes/art/game_art.h"
#include "scenes/game_scene.h"
#include "screens/show_black_screen.h"

namespace mw {

void registerGameScenes(Runtime& runtime) {
    runtime.registerScene(0, buildGameScene);
    runtime.registerScene(1, buildSkinScreen);
    runtime.highlight().ring = gameArt().highlightRing;
}

void resetLaunchState() {
    GameManager::resetProcessState();
    ImprovementsSystem::Level = 0;
    MainCharacterController::countTutorial = 0;
    ShowBlackScreen::tutorial = false;
    BestRun::reset();
}

}  // namespace mw

// The rewards a watched video earns: 15 coins on the intro screen, or a power jump that
// continues the run.
#include "character/main_character_controller.h"
#include "game/game_manager.h"
#include "progress/skin_controller.h"

namespace mw {

Routine GameManager::AnimationCoins() {
    SkinController& store = *SkinController::skinController;
    store.moneyAndStuff.total_money += 15;
    store.SaveMoneyAndStuff();
    co_return;
}

void GameManager::PowerJUMP() {
    gameOver = false;
    showButton = false;
}

}  // namespace mw

// The interface of the game scene: the counters, the intro, the game-over screen, the level-up
// announcement, the tutorial and help screens, laid out on the 1080 x 1920 overlay canvas. Each
// card and panel is built in a file of its own name (scenes/game_interface.h lists them).
#include "scenes/game_interface.h"

#include "game/game_manager.h"
#include "levels/carteles.h"
#include "levels/improvements_system.h"
#include "levels/level_table.h"
#include "platform/scene/scene.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/vertical_stack.h"
#include "replay/attract.h"
#include "scenes/game_scene.h"
#include "world/scene_controller.h"

namespace mw {

void buildGameInterface(Scene& scene, GameSceneParts& parts) {
    GameManager& gm = *parts.gameManager;

    SceneObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<OverlayCanvas>();
    UiRect& uiCanvas = canvas.addComponent<UiRect>(Vec2{1080, 1920});
    canvas.setLocalPosition({0, 0, 0});
    parts.overlay = &canvas;
    parts.world->UICanvas = &uiCanvas;

    SceneObject& hud = buildHud(canvas, parts);
    buildGameFeel(canvas, hud, parts);
    buildIntro(canvas, parts);
    buildGameOverCard(canvas, parts);
    buildLevelUpCard(canvas, parts);
    buildAdWaiting(canvas, parts);
    buildTutorialScreen(canvas, parts);
    buildLanguageScreen(canvas, parts);
    buildHelpPanel(canvas, parts);
    buildHighScorePanel(canvas, parts);
    buildPauseCard(canvas);
    if (gameLaunch(Runtime::current()).values.attract.playing) buildAttractCard(canvas);

    gm.carteles = parts.carteles;
    gm.blackScreen = parts.blackScreen;
    gm.animationScale = Curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});  // up and back down
}

}  // namespace mw

/*
 * Assembles the game scene in one pass around a shared GameSceneParts record. The controllers are
 * created first with nothing wired, then the world and interface builders reach them through the
 * record, set their fields and add pointers of their own. The filled record ends up in the launch
 * state of the current runtime.
 */
#include "scenes/game_scene.h"

#include "character/input_touch.h"
#include "character/main_character_controller.h"
#include "character/objects_pool.h"
#include "game/game_launch.h"
#include "game/game_manager.h"
#include "language_and_tutorial/show_black_screen.h"
#include "levels/carteles.h"
#include "levels/improvements_system.h"
#include "platform/scene/runtime.h"
#include "scene_change/transition_and_change.h"
#include "scenes/art/game_art.h"
#include "world/camera_movement.h"
#include "world/clouds_controller.h"
#include "world/difficult_controller.h"
#include "world/scene_controller.h"

namespace mw {
void buildGameScene(Scene& scene) {
    buildLongLivedObjects(scene);
    GameSceneParts parts;

    SceneObject& logic = scene.createObject("GameLogic");
    // The level system first: its first frame loads the level that the column's spacing uses.
    parts.levels = &logic.createChild("ImprovementsSystem").addComponent<ImprovementsSystem>();
    parts.gameManager = &logic.createChild("GameManager").addComponent<GameManager>();
    parts.world = &logic.createChild("SceneController").addComponent<SceneController>();
    parts.carteles = &logic.createChild("Carteles").addComponent<Carteles>();
    parts.pool = &logic.createChild("ObjectsPool").addComponent<ObjectsPool>();
    parts.inputTouch = &logic.createChild("InputTouch").addComponent<InputTouch>();
    parts.difficult = &logic.createChild("DifficultController").addComponent<DifficultController>();
    parts.clouds = &logic.createChild("CloudsController").addComponent<CloudsController>();
    parts.blackScreen = &logic.createChild("BlackScreen").addComponent<ShowBlackScreen>();

    // Both builders dereference pointers such as parts.gameManager and parts.world without a
    // check, so the components above must exist by now.
    buildGameWorld(scene, parts);
    buildGameInterface(scene, parts);
    buildLevelSigns(*parts.carteles);
    // The 53 level signs count from 0 to 52, which leaves 53 for the moon's text.
    parts.world->cartelMoon = Cartel{gameArt().signs[4], "moon", kMoonSign};
    parts.transition = &buildSlidePanel(scene);
    parts.gameManager->transitionAndChange = parts.transition;

    // Scenes are built by the runtime that loads them, which is current while it does.
    GameLaunchObjects& live = gameLaunch(Runtime::current()).live;
    // This copies the record: a pointer set in the local parts after this line would not reach the
    // live one.
    live.gameScene = parts;
    live.gameSceneScene = &scene;
}

}  // namespace mw

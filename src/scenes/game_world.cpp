// The world of the game scene: the camera, the floor, the character, the jumper column, the
// specials and the explosions, under one world canvas scaled so 192 canvas units are 1 world unit.
// Each part is built in its own function (scenes/game_world.h), then the controllers are wired
// to them here.
#include "scenes/game_world.h"

#include "character/main_character_controller.h"
#include "game/game_manager.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/camera.h"
#include "platform/scene/runtime.h"
#include "platform/ui/ui_rect.h"
#include "scenes/art/game_art.h"
#include "scenes/game_scene.h"
#include "scenes/sounds/game_sounds.h"
#include "world/camera_movement.h"
#include "world/clouds_controller.h"
#include "world/difficult_controller.h"
#include "world/scene_controller.h"

namespace mw {
namespace {

// The camera and the clouds follow the character.
CameraMovement& wireFollowers(GameSceneParts& parts, const WorldPieces& pieces) {
    CloudsController& clouds = *parts.clouds;
    clouds.camera = &pieces.cameraObj->transform();
    clouds.mainCharacter = pieces.character;

    CameraMovement& follow = pieces.cameraObj->addComponent<CameraMovement>();
    follow.MainCharacter = pieces.character;
    parts.cameraMovement = &follow;
    return follow;
}

// The column's controllers learn where it starts, what it is made of and how the sky changes.
void wireSceneController(GameSceneParts& parts, const WorldPieces& pieces) {
    const GameArt& art = gameArt();
    SceneController& w = *parts.world;
    w.mainCharacterController = pieces.controller;
    w.difficult = parts.difficult;
    w.cloudsController = parts.clouds;
    DifficultController& difficult = *parts.difficult;
    difficult.sceneController = parts.world;
    difficult.mainCamera = pieces.camera;
    difficult.mainCharacter = pieces.controller;
    // Left end to right end and back, easing at both ends, every two seconds.
    difficult.curveMovementJumper = Curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
    w.posInitial = &pieces.posInitial->transform();
    w.posLeft = &pieces.posLeft->transform();
    w.posRight = &pieces.posRight->transform();
    w.canvasParent = &pieces.column->transform();
    w.prefabCoin = pieces.coin;
    w.jumperPrefab = pieces.jumper;
    w.specialJumperPrefab = pieces.superJumper;
    w.specialHoleBar = pieces.holeBar;
    w.MainCharacter = &pieces.character->transform();
    w.objectCanvas = pieces.objectCanvas;
    w.images = art.jumpers;

    // The sky's colours by score, nightfall, and the moon.
    w.colorsOftheSky = {Color::rgb(0xb8ecfb), Color::rgb(0xc9e9ff), Color::rgb(0xffe0b0),
                        Color::rgb(0xffb8a8), Color::rgb(0xb9a6e8)};
    w.heightOfTheSkys = {150, 400, 800, 1500, 2000000000};
    w.night = 2500;
    w.colorNight = Color::rgb(0x14123a);
    w.stars1 = Color{1, 1, 1, 0};
    w.stars2 = Color{1, 1, 1, 1};
    w.asteroidsImage = art.asteroidLeft;
    w.moonWinner = pieces.moon;
    w.totalJumpers = 12;
}

// The game controller learns the world's parts it moves.
void wireGameManager(GameSceneParts& parts, const WorldPieces& pieces, CameraMovement& follow) {
    GameManager& gm = *parts.gameManager;
    gm.cameraMovement = &follow;
    gm.sceneController = parts.world;
    gm.mainCharacter = pieces.controller;
    gm.mainCharacterImage = pieces.characterImage;
    gm.posPowerJump = &pieces.posPowerJump->transform();
    gm.floor = pieces.floor;
    gm.explosion = gameSoundEffects().explosion;
}

}  // namespace

void buildGameWorld(Scene& scene, GameSceneParts& parts) {
    Runtime::current().physics().setGravity({0, -kGravity});
    Runtime::current().time().setFixedDeltaTime(kStep);
    WorldPieces pieces;
    buildSkyCamera(scene, parts, pieces);

    // The world canvas: every play object lives under it.
    SceneObject& world = scene.createObject("WorldCanvas");
    world.transform().setLocalScale({1 / kUnit, 1 / kUnit});
    parts.worldCanvas = &world;
    pieces.objectCanvas = &world.addComponent<UiRect>(Vec2{1080, 1920});

    buildBackdrop(scene, world, parts);
    buildMoon(world, parts, pieces);
    buildFloor(world, pieces);
    buildMarkers(world, pieces);
    buildTemplates(scene, pieces);
    buildSpecials(world, pieces);
    buildCoinShine(world, pieces);
    buildGhost(world, parts);
    buildCharacter(world, parts, pieces);
    CameraMovement& follow = wireFollowers(parts, pieces);
    wireSceneController(parts, pieces);
    wireGameManager(parts, pieces, follow);
}

}  // namespace mw

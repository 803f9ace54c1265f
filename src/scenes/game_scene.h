#pragma once
#include <vector>

namespace mw {

class Scene;
class SceneObject;
class GameManager;
class MainCharacterController;
class SceneController;
class CameraMovement;
class ImprovementsSystem;
class Carteles;
class ObjectsPool;
class ShowBlackScreen;
class TransitionAndChange;
class DifficultController;
class InputTouch;
class CloudsController;
class Ghost;
class GameFeel;

// The text index of the moon's sign, after the 53 level signs.
inline constexpr int kMoonSign = 53;

// The components of the game scene, wired by the scene data.
struct GameSceneParts {
    GameManager* gameManager = nullptr;
    MainCharacterController* character = nullptr;
    SceneController* world = nullptr;
    CameraMovement* cameraMovement = nullptr;
    ImprovementsSystem* levels = nullptr;
    Carteles* carteles = nullptr;
    ObjectsPool* pool = nullptr;
    ShowBlackScreen* blackScreen = nullptr;
    TransitionAndChange* transition = nullptr;
    DifficultController* difficult = nullptr;
    InputTouch* inputTouch = nullptr;
    CloudsController* clouds = nullptr;
    Ghost* ghost = nullptr;
    GameFeel* feel = nullptr;
    SceneObject* worldCanvas = nullptr;  // the play objects' parent: 192 canvas units to a world unit
    SceneObject* overlay = nullptr;      // the interface canvas
    SceneObject* camera = nullptr;
    // The panels that open over the intro (the languages, help, the best runs): each panel's
    // builder adds its own.
    std::vector<SceneObject*> introPanels;
};

// Scene 1: the skin screen.
void buildSkinScreen(Scene& scene);

// Scene 0: the sky, the floor, the character, the jumper column, the specials and the interface.
void buildGameScene(Scene& scene);

// The pieces, each in its own file.
void buildLongLivedObjects(Scene& scene);                      // the progress store and the ad manager
void buildGameWorld(Scene& scene, GameSceneParts& parts);      // camera, floor, character, jumpers, specials
void buildGameInterface(Scene& scene, GameSceneParts& parts);  // counters, intro, game over, tutorial
void buildLevelSigns(Carteles& carteles);                      // the 53 level signs and their texts

// The panel scenes open and close with (both scenes have one).
TransitionAndChange& buildSlidePanel(Scene& scene);

// The last game scene built (read by the state report and the autoplay bot).
const GameSceneParts* currentGameScene();

// Which game scene was built last, held aside while another game runs in the process.
struct GameSceneSlot {
    GameSceneParts parts;
    const Scene* scene = nullptr;
};
void swapGameSceneSlot(GameSceneSlot& slot);

}  // namespace mw

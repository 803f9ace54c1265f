#pragma once
#include <vector>

namespace mw {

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

}  // namespace mw

#pragma once
#include <cstdint>
#include <vector>

#include "levels/carteles.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/ui/sprite.h"

namespace mw {

class SceneObject;
class Transform;
class UiRect;
class MainCharacterController;
class DifficultController;
class CloudsController;
class Camera;

// The world controller: lays out the column of jumpers, moves every jumper that is touched or
// left behind to the top, and brings in the specials (coin, hole bar, super jumper, movement)
// by the count of placements.
class SceneController : public Component {
public:
    // Scene data and state, in the game's order.
    MainCharacterController* mainCharacterController = nullptr;
    DifficultController* difficult = nullptr;
    CloudsController* cloudsController = nullptr;
    int totalJumpers = 10;
    std::vector<SceneObject*> gamesObjects;
    float currentY = 0;
    float toAddY = 2;
    Transform* posInitial = nullptr;
    Transform* posLeft = nullptr;
    Transform* posRight = nullptr;
    Transform* canvasParent = nullptr;
    SceneObject* prefabCoin = nullptr;
    const SceneObject* jumperPrefab = nullptr;
    SceneObject* specialJumperPrefab = nullptr;
    SceneObject* specialHoleBar = nullptr;
    Transform* MainCharacter = nullptr;
    UiRect* objectCanvas = nullptr;
    UiRect* UICanvas = nullptr;
    std::vector<SpriteRef> images;
    Vec2 lastPosition{};
    int cantSpecial = 0;
    int LastHOLEBAR = 0;
    int LastBOMB = 0;
    int LastMOVEMENT = 0;
    int ToWaitHOLEBAR = 0;
    int ToWaitBOMB = 0;
    int ToWaitMOVEMENT = 0;
    int ToWaitCoin = 0;
    int LastCoin = 0;
    SceneObject* lastObject = nullptr;

    // Sky colours, night and moon.
    float night = 100000;
    Color colorNight{};
    Color stars1{};
    Color stars2{};
    std::vector<Color> colorsOftheSky;
    std::vector<int> heightOfTheSkys;
    int lastColorInTheSky = 0;
    bool win = false;
    bool firstTimeWin = true;
    std::int64_t distanceMoon = 384400000;
    SceneObject* moonWinner = nullptr;
    Cartel cartelMoon;
    SpriteRef asteroidsImage;

    void onFirstFrame() override;
    void onFrame() override;

    void CreateGame();
    void ChangePos(SceneObject& tempObject, bool firstones);
    void ResetGame();
    void CheckSpecials();
    void ChangePositionsSpecial(SceneObject& temp);
    Routine ToTheColorSelected();
    Routine ToTheNight();

    bool isNight() const { return nightOk; }

private:
    void recycleLeftBehind();
    // The first four steps of every frame: the moon's drift, the moon win, the sky, the night.
    void moonDrift();
    void moonWin();
    void skyColour();
    void nightFall();
    Camera* camera() const;

    bool transitioningSky = false;
    RoutineHandle toCOLORS;
    bool nightOk = false;
    float lastyCam = 0;
    float dif = 0;
};

}  // namespace mw

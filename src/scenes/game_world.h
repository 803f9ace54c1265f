#pragma once
// The parts of the game scene's world, each built by a function of its name, and what they hand
// to each other: the controllers are wired to them once all are made.
#include "platform/scene/math.h"

namespace mw {

class Animator;
class Camera;
class Ghost;
class Image;
class MainCharacterController;
class ParticleEmitter;
class Scene;
class SceneObject;
class UiRect;
struct GameSceneParts;

inline constexpr float kUnit = 192;  // canvas units in a world unit

// The feel of the climb. A jumper force of 30 over one step of kStep gives the body
// 30 * kStep / kMass = 8.6 units/s: a bounce of 8.6^2 / (2 * 8.5) = 4.3 units at the first level
// (the column's step is 2), and a tap from the floor 1.9 units. A pad bounces the character only
// while it rises slower than 0.2 x 30 = 6 units/s, that is in the top half of a bounce, so pads
// touched on the way up are not all lost. The physics engine moves a body at most 2 units a step:
// at 64 steps a second that is 128 units/s, above the strongest launch the game asks for, the
// power jump at the top levels (1.6 x 250 = 400, 114 units/s); at 50 steps a second it would be
// capped at 100. Mass and step keep the ratio of the first tuning (0.07 at 0.02 s), so every
// launch gives the speed it gave there.
inline constexpr float kStep = 1.0f / 64;
inline constexpr float kMass = 0.07f * kStep / 0.02f;
inline constexpr float kGravity = 8.5f;
inline constexpr float kSideSpeed = 3.5f;  // sideways speed at full steering: the screen is 5.6 units wide

// What the world's builders make that the controllers are wired to.
struct WorldPieces {
    Camera* camera = nullptr;
    SceneObject* cameraObj = nullptr;
    UiRect* objectCanvas = nullptr;  // the world canvas
    SceneObject* moon = nullptr;
    SceneObject* floor = nullptr;
    SceneObject* posInitial = nullptr;
    SceneObject* posLeft = nullptr;
    SceneObject* posRight = nullptr;
    SceneObject* initialPos = nullptr;
    SceneObject* posPowerJump = nullptr;
    SceneObject* column = nullptr;  // the jumpers' parent
    SceneObject* jumper = nullptr;  // the jumper's template
    ParticleEmitter* lowExplosion = nullptr;
    ParticleEmitter* bigExplosion = nullptr;
    SceneObject* coin = nullptr;
    SceneObject* holeBar = nullptr;
    SceneObject* superJumper = nullptr;
    Animator* starAnimator = nullptr;  // the coin shine
    SceneObject* character = nullptr;
    Image* characterImage = nullptr;
    MainCharacterController* controller = nullptr;
};

// The sky (scenes/world_sky.cpp).
void buildSkyCamera(Scene& scene, GameSceneParts& parts, WorldPieces& pieces);  // with the walls
void buildBackdrop(Scene& scene, SceneObject& world, GameSceneParts& parts);    // stars and clouds
void buildMoon(SceneObject& world, GameSceneParts& parts, WorldPieces& pieces);
// The play objects (scenes/world_play_objects.cpp).
void buildFloor(SceneObject& world, WorldPieces& pieces);
void buildMarkers(SceneObject& world, WorldPieces& pieces);   // where things start, and the column
void buildTemplates(Scene& scene, WorldPieces& pieces);       // the jumper and the two explosions
void buildSpecials(SceneObject& world, WorldPieces& pieces);  // the coin, the hole bar, the super jumper
void buildCoinShine(SceneObject& world, WorldPieces& pieces);
// The climbers (scenes/world_character.cpp).
void buildGhost(SceneObject& world, GameSceneParts& parts);
void buildCharacter(SceneObject& world, GameSceneParts& parts, WorldPieces& pieces);

}  // namespace mw

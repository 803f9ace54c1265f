#pragma once
#include "game/game_scene_parts.h"

namespace mw {

class Scene;
class SceneObject;
class Carteles;

// The text index of the moon's sign, after the 53 level signs.
inline constexpr int kMoonSign = 53;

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

}  // namespace mw

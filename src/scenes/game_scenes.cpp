#include "scenes/game_scenes.h"

#include "platform/scene/runtime.h"
#include "scenes/art/game_art.h"
#include "scenes/game_scene.h"

namespace mw {

void registerGameScenes(Runtime& runtime) {
    runtime.registerScene(0, buildGameScene);
    runtime.registerScene(1, buildSkinScreen);
    runtime.highlight().ring = gameArt().highlightRing;
}

}  // namespace mw

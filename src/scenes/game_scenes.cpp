#include "scenes/game_scenes.h"

#include "platform/scene/runtime.h"
#include "scenes/game_scene.h"

namespace mw {

void registerGameScenes(Runtime& runtime) {
    runtime.registerScene(0, buildGameScene);
    runtime.registerScene(1, buildSkinScreen);
}

}  // namespace mw

#include "scenes/game_scenes.h"

#include "platform/scene/runtime.h"
#include "scenes/game_scene.h"

namespace mw {

void registerGameScenes(Runtime& runtime) {
    runtime.registerScene(0, buildGameScene);
    // The skin screen arrives with the carousel; until then its way leads back to the climb.
    runtime.registerScene(1, buildGameScene);
}

}  // namespace mw

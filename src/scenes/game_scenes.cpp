#include "scenes/game_scenes.h"

#include "platform/scene/camera.h"
#include "platform/scene/runtime.h"

namespace mw {

void registerGameScenes(Runtime& runtime) {
    runtime.registerScene(0, [](Scene& scene) {
        SceneObject& cam = scene.createObject("Main Camera");
        cam.addComponent<Camera>();
    });
}

std::string describeState(Runtime& runtime) {
    return "{\"scene\":" + std::to_string(runtime.scene().number()) +
           ",\"frame\":" + std::to_string(runtime.time().frameCount()) + "}";
}

}  // namespace mw

/*
 * On each frame, lifts the camera object to the character's height when that beats maxY, which
 * starts at the camera's own height; without a main camera, the screen test uses p.y.
 */
#include "world/camera_movement.h"

#include "platform/scene/camera.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace mw {

void CameraMovement::onFirstFrame() {
    maxY = object().worldPosition().y;
}

void CameraMovement::onFrame() {
    const Vec3 p = MainCharacter->worldPosition();
    const Camera* camera = scene().mainCamera();
    const Vec2 s = camera ? camera->viewportToScreen(p) : Vec2{0, p.y};
    if (s.y > 0 && p.y > maxY) {
        const Vec3 own = object().worldPosition();
        object().setWorldPosition({own.x, p.y, own.z});
        maxY = p.y;
    }
}

}  // namespace mw

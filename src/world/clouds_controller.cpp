/*
 * Drifts clouds across the view and moves two background tiles up with the character. onCreate
 * makes the clouds and starts MoveClouds, which places them every frame; onPhysicsStep measures
 * the camera's movement in diferenceCamera, which MoveClouds scales by depth to shift each cloud
 * vertically.
 */
#include "world/clouds_controller.h"

#include "platform/device/random.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"

namespace mw {

// With the flag set, x runs from 1000 down to -1000: time 0.25 gives 500, and -500 without the
// flag.
float CloudsController::crossingX(bool leftToRight, float time) {
    return leftToRight ? lerp(1000.0f, -1000.0f, time) : lerp(-1000.0f, 1000.0f, time);
}

void CloudsController::onCreate() {
    Random& r = random();
    float y = 900;
    for (int i = 0; i < 10; ++i) {
        Cloud c;
        c.depth = r.range(0.1f, 0.5f);
        c.time = r.range(0.0f, 1.0f);
        const bool odd = i % 2 == 1;
        const auto& templates = odd ? clouds_prefab_right : clouds_prefab_left;
        if (templates.empty()) continue;  // no pictures, no clouds
        const SceneObject& picture =
            *templates[static_cast<std::size_t>(r.range(0, static_cast<int>(templates.size())))];
        SceneObject& copy = instantiate(picture, parent ? &parent->object() : nullptr);
        c.leftToRight = odd;
        const float x0 = odd ? -1000.0f : 1000.0f;
        copy.setLocalPosition({x0, y, c.depth});
        c.horizontal = x0;
        c.cloud = &copy;
        y = y + static_cast<float>(r.range(200, 400));
        clouds.push_back(c);
    }
    // Taken before the first physics step, so that step sees only the camera's movement since now,
    // not its whole height.
    LastPosCamera = camera ? camera->worldPosition().y : 0;
    movementClouds = startRoutine(MoveClouds());
}

Routine CloudsController::MoveClouds() {
    for (;;) {
        for (Cloud& c : clouds) {
            // At 0.05 a second a full crossing takes 20 seconds.
            c.time = c.time + time().deltaTime() * 0.05f;
            c.horizontal = crossingX(c.leftToRight, c.time);
            Transform& t = c.cloud->transform();
            t.setLocalPosition({c.horizontal,
                                t.localPosition().y + diferenceCamera * c.depth * c.vel * time().timeScale(),
                                c.depth});
            if (c.time >= 1) c.time = 0;
            // A cloud more than 6 world units below the character is lifted by a random local
            // distance, so it can be met again higher up.
            if (mainCharacter && c.cloud->worldPosition().y - mainCharacter->worldPosition().y < -6)
                t.setLocalPosition({c.horizontal,
                                    t.localPosition().y + static_cast<float>(random().range(3500, 4500)),
                                    c.depth});
        }
        co_await waitEndOfFrame();
    }
}

void CloudsController::onPhysicsStep() {
    if (camera) {
        diferenceCamera = camera->worldPosition().y - LastPosCamera;
        LastPosCamera = camera->worldPosition().y;
    }
    if (!mainCharacter) return;
    const float characterY = mainCharacter->localPosition().y;
    for (auto [tile, distance] : {std::pair{cloud1, &distanceCloud1}, std::pair{cloud2, &distanceCloud2}}) {
        if (!tile) continue;
        *distance = characterY - tile->localPosition().y;
        // With the tile at 0 and the character at 1920, the tile moves to 3840, which is 1920
        // above the character.
        if (*distance >= 1920) {
            const Vec3 p = tile->localPosition();
            tile->setLocalPosition({p.x, p.y + 3840, 0});
        }
    }
}

}  // namespace mw

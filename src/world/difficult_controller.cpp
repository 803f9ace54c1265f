/*
 * Runs two kinds of routine: a sideways sweep for each moving jumper and a swap of the background
 * colour with the jumpers' colour. Sweeps are kept in jumperMovements by the jumper's address,
 * which lets one be stopped when its jumper is placed again. Both kinds do one step per frame.
 */
#include "world/difficult_controller.h"

#include <string>

#include "character/main_character_controller.h"
#include "platform/device/log.h"
#include "platform/device/random.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/ui/image.h"
#include "world/scene_controller.h"
#include "world/world_tags.h"

namespace mw {

void DifficultController::StartMovement(SceneObject& game) {
    // One sweep per jumper: a second routine would write the same position each frame, and its
    // handle would replace the first one's.
    if (moves(game)) return;
    // The entry goes in first: the routine's first pass runs at once.
    RoutineHandle& slot = jumperMovements[&game];
    slot = startRoutine(MovementJumper(&game));
}

// Must come before a moving jumper is placed elsewhere, since its sweep would set the old height
// again on the next frame. A jumper that is not moving is left as it is.
void DifficultController::StopMovement(SceneObject& temp) {
    auto it = jumperMovements.find(&temp);
    if (it == jumperMovements.end()) return;
    it->second.stop();
    jumperMovements.erase(it);
}

Routine DifficultController::MovementJumper(SceneObject* jumper) {
    // Both ends are taken once: the jumper keeps the height it had when it began to move.
    const Vec3 a{sceneController->posLeft->worldPosition().x, jumper->worldPosition().y, 0};
    const Vec3 b{sceneController->posRight->worldPosition().x, jumper->worldPosition().y, 0};
    // A random starting phase keeps jumpers from all beginning at the left marker.
    float i = random().range(0.0f, 1.0f);
    for (;;) {
        if (i > 1) i = 0;
        // Progress grows by 0.5 a second, so a full pass takes two seconds before i wraps to 0.
        i = i + time().deltaTime() * 0.5f;
        const float u = curveMovementJumper.evaluate(i);
        jumper->setWorldPosition(lerp(a, b, u));
        co_await waitEndOfFrame();
    }
}

// Blends the two colours past each other over six seconds. From a white background and black
// jumpers, t = 0.25 gives jumpers at 0.25 grey and a background at 0.75.
Routine DifficultController::changeAllColors() {
    const Color c1 = lastBackgroundColor;
    const Color c2 = lastBoysColor;
    float t = 0;
    Color o = c2, k = c1;
    for (;;) {
        t = t + time().deltaTime() / 6;
        o = lerp(c2, c1, t);
        k = lerp(c1, c2, t);
        Log::info(plainNumber(t));
        for (SceneObject* jumper : sceneController->gamesObjects) setImageColor(jumper, o);
        if (mainCharacter) setImageColor(&mainCharacter->object(), o);
        setImageColor(sceneController->specialJumperPrefab, o);
        if (SceneObject* bar = sceneController->specialHoleBar) {
            setImageColor(bar->findChild(holebar_part::img1), o);
            setImageColor(bar->findChild(holebar_part::img2), o);
        }
        if (mainCamera) mainCamera->background = k;
        co_await waitEndOfFrame();
        // Tested after the wait, so the step that reaches 1 is painted and held for its frame
        // before the routine ends.
        if (t >= 1) break;
    }
    // The painted colours become the next run's start, so that run blends back the other way.
    lastBackgroundColor = k;
    lastBoysColor = o;
}

}  // namespace mw

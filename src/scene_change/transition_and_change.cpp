/*
 * Slides the panel from one position to another over several frames, then loads a scene unless
 * given -1. onCreate and PlaySlider set isTransitioning, and SlideRoutine clears it at the end.
 */
#include "scene_change/transition_and_change.h"

#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"

namespace mw {

// The opening slide uncovers the scene that has just loaded.
void TransitionAndChange::onCreate() {
    isTransitioning = true;
    startRoutine(SlideRoutine({0, 0}, posLeft, -1));
}

void TransitionAndChange::PlaySlider(Vec2 ini, Vec2 end, int scene) {
    isTransitioning = true;
    startRoutine(SlideRoutine(ini, end, scene));
}

Routine TransitionAndChange::SlideRoutine(Vec2 ini, Vec2 end, int scene) {
    float temp = 0;
    do {
        // At 2 a second a slide lasts half a second: frames of 0.25 s give 0.5, then 1.
        temp += 2 * time().deltaTime();
        const Vec2 p = lerp(ini, end, clamp01(easeIn.evaluate(temp)));
        object().setLocalPosition({p.x, p.y, 0});
        co_await waitEndOfFrame();
    } while (temp < 1);
    isTransitioning = false;
    if (scene != -1) runtime().loadScene(scene);
}

}  // namespace mw

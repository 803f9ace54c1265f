#pragma once
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/ui/curve.h"

namespace mw {

// The slide between scenes, on a full-screen panel: when the scene has loaded the panel slides
// away to the left; to leave, it slides in from the right over the view and then the next scene
// is loaded. `isTransitioning` lets callers ignore a second request while a slide runs.
class TransitionAndChange : public Component {
public:
    Vec2 posLeft{-768, 0};
    Vec2 posRight{768, 0};
    Curve easeIn = Curve::easeInOut(0, 0, 1, 1);
    bool isTransitioning = false;

    void onCreate() override;

    void PlaySlider(Vec2 ini, Vec2 end, int scene);
    Routine SlideRoutine(Vec2 ini, Vec2 end, int scene);
};

}  // namespace mw

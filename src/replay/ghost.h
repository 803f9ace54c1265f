#pragma once
#include <cstddef>

#include "platform/scene/component.h"
#include "replay/replay.h"

namespace mw {

class MainCharacterController;
class SceneObject;
class Toggle;

// The ghost of the best run: a translucent copy of the character that climbs the best climb's
// path, one recorded point a physics step from the launch, with a marker at its best height.
// It also records the climb under way, and offers it as the new best when it beats the old one.
// The settings key "ghost" (0 off, otherwise on; on when absent) shows or hides it.
class Ghost : public Component {
public:
    // Scene data.
    MainCharacterController* character = nullptr;
    SceneObject* figure = nullptr;  // the translucent copy of the character
    SceneObject* marker = nullptr;  // the best height of the best run
    Toggle* ghost_toggle = nullptr;

    void onFirstFrame() override;
    void onPhysicsStep() override;
    void onFrame() override;

    // Seen: switched on, a best run to follow, and that run still under way at this step.
    bool shown() const;
    Vec2 position() const;
    const GhostTrack& climb() const { return climb_; }

private:
    void place();
    bool switchedOn() const;

    GhostTrack best_;
    Vec2 bestTop_;  // best_'s highest point, found once: the track is long and placed every step
    GhostTrack climb_;
    bool launched_ = false;
    bool wasOver_ = false;
    std::size_t step_ = 0;  // physics steps since the launch
};

}  // namespace mw

#pragma once
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace mw {

class SceneObject;

// Where an object is drawn, as opposed to where the game holds it.
struct DrawnPose {
    Vec3 position{};
    float rotation = 0;  // degrees
};

// Draws its object between the poses it had at the end of the last two frames that stepped the
// physics, by the game time left over since the last step. The physics steps at its own fixed
// rate and the display at another (or the time scale stretches the steps): without the blend, a
// frame without a step repeats the last picture. The game never reads the drawn pose, so every
// rule and every headless run stays on the stepped state. Put it on each object that moves with
// the physics steps: a body, and what follows a body from its frame step (the camera).
class DrawBlend : public CopyableComponent<DrawBlend> {
public:
    DrawBlend() = default;
    DrawBlend(const DrawBlend& other) : CopyableComponent<DrawBlend>(other) {}
    ~DrawBlend() override;

    // The pose the last frame was drawn with (the object's own pose until the first blend).
    const DrawnPose& drawn() const { return drawn_; }

    // A move by the game (a restart, a jump to another place) is drawn at once, not swept over.
    void snap() { fresh_ = true; }

    // Called by the runtime before every frame is drawn: `stepped` whether the physics stepped in
    // this frame, `steppedClock` the game time of the last step, `drawTime` the time to draw.
    void blend(bool stepped, double steppedClock, double drawTime);

    // Drawing only: a shift added to the drawn place (a shake), and the time over which the
    // drawn place eases after where the blend puts it (0: none), never further behind it than
    // `easeReach` along either axis.
    Vec3 offset{};
    float easeSeconds = 0;
    float easeReach = 0;

    void onCreate() override;
    void onDisable() override { fresh_ = true; }  // what it does while off is not swept over

private:
    DrawnPose sampled() const;

    bool registered_ = false;
    bool fresh_ = true;
    DrawnPose previous_, current_, drawn_;
    Vec3 eased_{}, easedSpeed_{};
    double easedAt_ = 0;
    double previousTime_ = 0, currentTime_ = 0;
};

// The pose `object` was last drawn with: its own when it is not blended.
DrawnPose drawnPose(const SceneObject& object);

// A move of `object` by the game is drawn at once (nothing when it is not blended).
void snapDrawnPose(SceneObject& object);

// How a blended object and everything under it are drawn: moved from where the game holds the
// object to where the blend draws it, the objects under it turned with it about its place.
struct DrawShift {
    Vec3 from{};  // the blended object's world position
    Vec3 to{};    // where it is drawn
    float turn = 0;
    bool active = false;

    static DrawShift of(const SceneObject& object, const DrawBlend& blend);
    Vec3 place(Vec3 world) const;
    float rotation(float worldDegrees) const { return worldDegrees + turn; }
};

}  // namespace mw

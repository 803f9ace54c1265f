// One slowdown for each pass through a hole bar, however fast the pass. The engine reports a
// trigger only where a physics step ends inside it, and a super jump carries the character further
// in one step than the bar and the character are tall together: such a step jumps clean over the
// bar, and is counted here as the touch it is.
#include <algorithm>
#include <cmath>

#include "character/main_character_controller.h"
#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"
#include "world/scene_controller.h"
#include "world/world_tags.h"

namespace mw {
namespace {

// Where the character's centre touches the bar: the bar's box grown by the character's radius.
struct BarBand {
    Vec2 centre{};
    Vec2 half{};  // half the bar's size
    float radius = 0;

    // Distance from the character's circle to the bar's box (0 when they overlap).
    float gap(Vec3 p) const {
        const float dx = std::max(std::fabs(p.x - centre.x) - half.x, 0.0f);
        const float dy = std::max(std::fabs(p.y - centre.y) - half.y, 0.0f);
        return std::max(std::hypot(dx, dy) - radius, 0.0f);
    }
    // A step from `a` to `b` that ends clear of the bar on either side of it, passing through it.
    bool jumpedOver(Vec3 a, Vec3 b) const {
        const float bottom = centre.y - half.y - radius, top = centre.y + half.y + radius;
        const bool up = a.y < bottom && b.y > top, down = a.y > top && b.y < bottom;
        if (!up && !down) return false;
        const float t = (centre.y - a.y) / (b.y - a.y);
        return std::fabs(a.x + (b.x - a.x) * t - centre.x) < half.x + radius;
    }
};

// The physics engine moves a body at most 2 units a step: a longer move is the game's own.
constexpr float kLongestStep = 2.0f;
// Clear of the bar by more than the engine's contact margin, a pass is over.
constexpr float kClear = 0.05f;

}  // namespace

void MainCharacterController::onPhysicsStep() {
    const Vec3 now = object().worldPosition();
    SceneObject* bar = sceneController && sceneController->specialHoleBar
                           ? sceneController->specialHoleBar->findChild(holebar_part::bar)
                           : nullptr;
    const Collider* box = bar && bar->activeInHierarchy() ? bar->getComponent<Collider>() : nullptr;
    const Collider* circle = object().getComponent<Collider>();
    if (!box || !circle || !rigid2D) {
        inHoleBarPass_ = false;
        hasLastStep_ = false;
        return;
    }
    const Vec2 barScale = bar->transform().worldScale();
    const Vec3 barAt = bar->worldPosition();
    const BarBand band{
        {barAt.x + box->offset.x * barScale.x, barAt.y + box->offset.y * barScale.y},
        {box->size.x * 0.5f * std::fabs(barScale.x), box->size.y * 0.5f * std::fabs(barScale.y)},
        circle->radius * std::fabs(object().transform().worldScale().x)};
    if (inHoleBarPass_) {
        if (band.gap(now) > kClear) inHoleBarPass_ = false;
    } else if (hasLastStep_ && rigid2D->simulated() && barAt.x == lastBarAt_.x && barAt.y == lastBarAt_.y &&
               std::fabs(now.y - lastStep_.y) <= kLongestStep && band.jumpedOver(lastStep_, now)) {
        touchHoleBar(*bar);
    }
    lastStep_ = now;
    lastBarAt_ = barAt;
    hasLastStep_ = true;
}

}  // namespace mw

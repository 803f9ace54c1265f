#include "replay/ghost.h"

#include <algorithm>

#include "character/main_character_controller.h"
#include "game/game_launch.h"
#include "game/settings_keys.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "replay/best_run.h"

namespace mw {

void Ghost::onFirstFrame() {
    // A new best of the last run shows from this run on.
    best_ = gameLaunch(runtime()).values.bestRun.track;
    bestTop_ = best_.bestPoint();
    climb_ = {};
    climb_.points.reserve(best_.points.size() + 3000);
    launched_ = false;
    wasOver_ = false;
    step_ = 0;
    if (ghost_toggle) {
        ghost_toggle->setIsOnWithoutNotify(switchedOn());
        ghost_toggle->addListener([this](bool on) {
            setting::ghost.write(settings(), on);
            place();
        });
    }
    place();
}

bool Ghost::switchedOn() const {
    return setting::ghost.read(settings());
}

bool Ghost::shown() const {
    return switchedOn() && !best_.empty() && step_ < best_.points.size();
}

Vec2 Ghost::position() const {
    if (best_.empty()) return {};
    return best_.points[std::min(step_, best_.points.size() - 1)];
}

void Ghost::place() {
    if (figure) {
        figure->setActive(shown());
        const Vec3 p = figure->worldPosition();
        const Vec2 at = position();
        figure->setWorldPosition({at.x, at.y, p.z});
    }
    if (marker) {
        marker->setActive(switchedOn() && !best_.empty());
        const Vec3 m = marker->worldPosition();
        marker->setWorldPosition({bestTop_.x, bestTop_.y, m.z});
    }
}

// The climb begins when the character leaves the floor for the first time; from then on every
// physics step adds one point, the same steps that the ghost walks along the best climb.
void Ghost::onPhysicsStep() {
    if (!character) return;
    if (!launched_) launched_ = character->okLogo() && !character->isGrounded;
    if (!launched_) return;
    const Vec3 p = character->object().worldPosition();
    climb_.points.push_back({p.x, p.y});
    ++step_;
    place();
}

void Ghost::onFrame() {
    // Dressed as the character is, whatever skin it wears.
    if (figure && character)
        if (Image* look = figure->getComponent<Image>())
            if (const Image* skin = character->object().getComponent<Image>()) look->sprite = skin->sprite;

    // A game over that beats the best climb offers this one (again after a power jump that
    // climbs higher still).
    const bool over = gameLaunch(runtime()).values.gameOver;
    if (over && !wasOver_ && character && launched_) {
        climb_.score = character->score;
        BestRun& bestRun = gameLaunch(runtime()).values.bestRun;
        if (character->score > 0 && (bestRun.track.empty() || character->score > bestRun.track.score))
            bestRun.offer(climb_);
    }
    wasOver_ = over;
}

}  // namespace mw

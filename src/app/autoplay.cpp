#include "app/autoplay.h"

#include <algorithm>
#include <cmath>

#include "character/input_touch.h"
#include "character/main_character_controller.h"
#include "game/game_launch.h"
#include "game/game_manager.h"
#include "platform/ads/ad_network.h"
#include "platform/physics/body.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/runtime.h"
#include "platform/ui/button.h"
#include "world/camera_movement.h"
#include "world/scene_controller.h"

namespace mw {
namespace {

// Time until a body at height y rising at vy under gravity g comes down through height h;
// negative when it never gets there.
float timeToFallThrough(float y, float vy, float g, float h) {
    const float d = vy * vy - 2 * g * (h - y);
    if (d < 0) return -1;
    return (vy + std::sqrt(d)) / g;
}

struct Landing {
    float x;  // the pad's x
    float t;  // seconds until the character gets there
};

// Where to steer: the highest pad the character can still land on, reachable sideways before it
// comes down through it, not below the fall limit, and not behind a pad that would be touched on
// the way up while rising too fast to bounce (a wasted pad).
Landing planLanding(const GameSceneParts& parts, float g) {
    const MainCharacterController& c = *parts.character;
    const Vec3 p = c.object().worldPosition();
    const Vec2 v = c.rigid2D->velocity();
    const float side = c.velSpeed;
    const SceneController& world = *parts.world;
    const float bounceLimit = 0.2f * c.jumperSpeed;  // about; the level factor only raises it
    const float apex = p.y + (v.y > 0 ? v.y * v.y / (2 * g) : 0);
    const float lowest = std::max(parts.cameraMovement->maxY, apex) - 4.4f;
    const float fastZoneTop = apex - bounceLimit * bounceLimit / (2 * g);
    float best = -1e9f, targetX = p.x, targetT = 0.3f;
    float nearestShortfall = 1e9f, fallbackX = p.x, fallbackT = 0.3f;
    auto pathX = [&](float toX, float t) {
        const float dx = toX - p.x;
        const float moved = std::min(std::abs(dx), side * std::max(0.0f, t - 0.1f));
        return p.x + (dx < 0 ? -moved : moved);
    };
    // The character touches a pad while its centre is within about half a unit above or below
    // the pad and a unit to its side.
    auto consider = [&](const SceneObject* pad, float bonus) {
        if (!pad || !pad->activeInHierarchy()) return;
        const Vec3 q = pad->worldPosition();
        if (q.y - 0.5f > apex || q.y < lowest) return;
        // From above on the way down, or from below at the top of the arc.
        const float t =
            q.y + 0.45f < apex ? timeToFallThrough(p.y, v.y, g, q.y + 0.45f) : std::max(0.0f, v.y) / g;
        if (t < 0) return;
        const float shortfall = std::abs(q.x - p.x) - 0.75f - side * std::max(0.0f, t - 0.12f);
        if (shortfall > 0) {
            // Out of reach: remembered in case nothing is in reach.
            if (shortfall < nearestShortfall) {
                nearestShortfall = shortfall;
                fallbackX = q.x;
                fallbackT = t;
            }
            return;
        }
        float score = q.y + bonus;
        if (v.y > bounceLimit) {
            for (const SceneObject* other : world.gamesObjects) {
                if (other == pad) continue;
                const Vec3 o = other->worldPosition();
                if (o.y < p.y || o.y - 0.5f > fastZoneTop) continue;
                const float tUp =
                    (v.y - std::sqrt(std::max(0.0f, v.y * v.y - 2 * g * (o.y - 0.5f - p.y)))) / g;
                if (std::abs(pathX(q.x, tUp) - o.x) < 1.0f) score -= 4;
            }
        }
        if (score > best) {
            best = score;
            targetX = q.x;
            targetT = t;
        }
    };
    for (const SceneObject* jumper : world.gamesObjects) consider(jumper, 0);
    consider(world.specialJumperPrefab, 6);
    // Nothing in reach: the pad that misses by the least.
    if (best < -1e8f) return {fallbackX, fallbackT};
    return {targetX, targetT};
}

}  // namespace

void Autoplay::press(Runtime& rt, float x, float y) {
    if (held_) {
        rt.input().pointerMove({x, y});
    } else {
        rt.input().pointerDown({x, y});
        held_ = true;
    }
}

void Autoplay::release(Runtime& rt) {
    if (!held_) return;
    rt.input().pointerUp(rt.input().pointer());
    held_ = false;
}

void Autoplay::tap(Runtime& rt, float x, float y) {
    release(rt);
    rt.input().pointerDown({x, y});
    held_ = true;
    releaseNext_ = true;
    cooldown_ = 0.25f;
}

void Autoplay::clickButton(Runtime& rt, const std::string& name) {
    if (SceneObject* object = rt.findActive(name))
        if (auto* b = object->getComponent<Button>()) {
            if (clickTap_) clickTap_("click " + name);
            b->click();
        }
}

void Autoplay::beforeFrame(Runtime& rt, float dt) {
    if (!enabled_) return;
    const GameSceneParts* parts = currentGameScene(rt);
    if (!parts) return;
    if (releaseNext_) {
        release(rt);
        releaseNext_ = false;
        return;
    }
    cooldown_ -= dt;
    const float w = static_cast<float>(rt.input().screenWidth());
    const float h = static_cast<float>(rt.input().screenHeight());
    const float tapY = 0.2f * h;  // well below the tap line
    const MainCharacterController& c = *parts->character;
    const GameManager& gm = *parts->gameManager;
    const Body* body = c.rigid2D;
    if (!body) return;

    // The pause card (the window lost the player's attention): resumed, as a player would.
    if (rt.paused()) {
        release(rt);
        clickButton(rt, "Resume");
        return;
    }

    // An ad over the game: closed after a moment, as a player would.
    if (rt.ads().fullScreenUp()) {
        release(rt);
        adFor_ += dt;
        if (adFor_ > 1.5f) {
            adFor_ = 0;
            clickButton(rt, "AdClose");
        }
        return;
    }
    adFor_ = 0;

    if (gameLaunch(rt).values.gameOver) {
        release(rt);
        overFor_ += dt;
        if (restart_ && overFor_ > 2.0f) {
            overFor_ = 0;
            clickButton(rt, "Restart");
        }
        return;
    }
    overFor_ = 0;

    // The start of a run, the tutorial's hang, and launches from the floor are taps.
    const bool launchReady = c.isGrounded && (!c.okLogo() || gm.finishHide);
    if ((launchReady || !body->simulated()) && cooldown_ <= 0) {
        tap(rt, 0.5f * w, tapY);
        return;
    }
    if (c.isGrounded) {
        release(rt);
        return;
    }

    const float g = -rt.physics().gravity().y;
    const Landing target = planLanding(*parts, g);
    const Vec3 p = c.object().worldPosition();
    const float side = c.velSpeed;

    // Steer: press on the side to turn the steering value toward the speed that gets there,
    // and hold the press above the steering line to keep the value.
    const float dx = target.x - p.x;
    const float t = std::max(0.15f, target.t);
    const float wanted = std::clamp(dx / (t * side) * 1.4f, -1.0f, 1.0f);
    const InputTouch* steering = gameLaunch(rt).live.inputTouch;
    const float current = steering ? steering->HorizontalTouch : 0;
    const float holdY = 0.55f * h;
    if (std::abs(dx) < 0.08f && std::abs(current) < 0.1f) {
        release(rt);
    } else if (std::abs(wanted - current) < 0.1f) {
        press(rt, rt.input().pointer().x, holdY);
    } else if (wanted > current) {
        press(rt, 0.8f * w, 0.3f * h);
    } else {
        press(rt, 0.2f * w, 0.3f * h);
    }
}

}  // namespace mw

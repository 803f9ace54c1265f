/*
 * Turns events of a run into short drawn and heard effects. The hooks for bounces, shakes and
 * coins only set countdowns and starting values; onFrame spends those countdowns and writes the
 * resulting scale, camera offset and coin position. The counter's pulse has no hook, since a
 * coin's flight starts it on landing. The best-score flash and level-up burst are instead handed
 * straight to their animator, emitter and sound source. The launch state holds a pointer to the
 * live instance from onCreate until destruction, which is how GameManager reaches it.
 */
#include "game/game_feel.h"

#include <algorithm>
#include <cmath>

#include "game/game_launch.h"
#include "game/settings_keys.h"
#include "platform/audio/sound_source.h"
#include "platform/device/device.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scene/draw_blend.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/storage/settings.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "skins/skin_controller.h"

namespace mw {
namespace {

constexpr float kSquashSeconds = 0.36f;
constexpr float kShakeSeconds = 0.4f;  // real seconds: a launch's slow motion does not drag it
constexpr float kFlySeconds = 0.42f;
constexpr float kPulseSeconds = 0.3f;
constexpr float kCanvasPerUnit = 192;  // the world canvas: 192 canvas units to a world unit
const Vec2 kScreenMiddle{540, 960};

}  // namespace

GameFeel::~GameFeel() {
    // The one instance of the game scene (none between scenes).
    if (!Runtime::exists()) return;
    GameFeel*& current = gameLaunch(runtime()).live.gameFeel;
    // Clears the pointer only if it is still this object's, so a newer instance that has already
    // registered stays reachable.
    if (current == this) current = nullptr;
}

// While the scene still stands: the switch may be gone by the time this object is destroyed.
void GameFeel::onDisable() {
    // The listener captures this object, so it must not outlive it on the toggle. The zeroed
    // handle makes a second call do nothing.
    if (shake_toggle && shakeListener_) shake_toggle->removeListener(shakeListener_);
    shakeListener_ = 0;
}

void GameFeel::onCreate() {
    gameLaunch(runtime()).live.gameFeel = this;
}

bool GameFeel::shakeOn() const {
    return setting::shake.read(settings(), !device().prefersReducedMotion());
}

void GameFeel::onFirstFrame() {
    // The first value is written down, so it is the player's from then on and scripts see it.
    if (!setting::shake.stored(settings())) setting::shake.write(settings(), shakeOn());
    if (shake_toggle) {
        // Set without notifying and before the listener is added, so showing the setting does not
        // write it back.
        shake_toggle->setIsOnWithoutNotify(shakeOn());
        shakeListener_ = shake_toggle->addListener([this](bool on) {
            setting::shake.write(settings(), on);
            // Ends a running shake at once: the next onFrame finds no time left and writes a zero
            // offset.
            if (!on) shakeLeft_ = 0;
        });
    }
    if (coinFlyer) coinFlyer->setActive(false);
}

// A decaying cosine gives opposite changes to width and height. At t = 0, k is 0.24, so the
// factors are 1.24 and 0.76; at 0.12 s, k is about -0.064, giving 0.936 and 1.064. By the cut at
// 0.36 s the wobble is under half a percent, so the return to 1 does not show.
Vec2 GameFeel::squashAt(float t) {
    if (t < 0 || t >= kSquashSeconds) return {1, 1};
    // Flattened on the pad, then stretched up and wobbling back to round.
    const float k = 0.24f * std::exp(-t * 11.0f) * std::cos(t * 26.0f);
    return {1 + k, 1 - k};
}

void GameFeel::Bounce() {
    squashLeft_ = kSquashSeconds;
}

void GameFeel::shake(float strength) {
    if (!shakeOn()) return;
    shakeLeft_ = kShakeSeconds;
    shakeStrength_ = std::max(strength, shakeLeft_ > 0 ? shakeStrength_ : 0.0f);
    shakeClock_ = 0;
}

void GameFeel::SuperLaunch() {
    Bounce();
    shake(0.16f);
}

void GameFeel::Moon() {
    shake(0.24f);
}

void GameFeel::Coin(Vec3 worldAt) {
    const Vec3 cam = camera ? camera->worldPosition() : Vec3{};
    // A coin one unit right of the camera and two above it starts at 540 + 192 = 732, 960 + 384 =
    // 1344. There is one flyer, so a coin taken mid-flight restarts it from the new place.
    flyFrom_ = {kScreenMiddle.x + (worldAt.x - cam.x) * kCanvasPerUnit,
                kScreenMiddle.y + (worldAt.y - cam.y) * kCanvasPerUnit};
    flyLeft_ = kFlySeconds;
    if (coinFlyer) coinFlyer->setActive(true);
}

namespace {
// The effects' switch holds for these sounds too.
bool effectsOff(Runtime& runtime) {
    const SkinController* store = gameLaunch(runtime).live.skinController;
    // With no store registered the sounds play.
    return store && store->audioOffFX;
}
}  // namespace

void GameFeel::PassedBest() {
    ++bestFlashes_;
    if (newBestFlash) newBestFlash->setTrigger("flash");
    if (audio && !effectsOff(runtime())) audio->playOneShot(newBestClip);
}

void GameFeel::LevelUp() {
    ++levelUpBursts_;
    if (levelUpBurst) levelUpBurst->play();
    if (audio && !effectsOff(runtime())) audio->playOneShot(levelUpFanfare);
}

void GameFeel::onFrame() {
    const float dt = time().deltaTime();
    const float real = time().realDeltaTime();
    if (characterImage) {
        // Runs on game time, so slow motion stretches the squash, while the shake, flight and
        // pulse below use real time.
        squashLeft_ = std::max(0.0f, squashLeft_ - dt);
        characterImage->drawScale = squashLeft_ > 0 ? squashAt(kSquashSeconds - squashLeft_) : Vec2{1, 1};
    }
    if (cameraBlend) {
        Vec3 offset{};
        if (shakeLeft_ > 0) {
            shakeLeft_ = std::max(0.0f, shakeLeft_ - real);
            shakeClock_ += real;
            const float fade = shakeLeft_ / kShakeSeconds;
            // The squared fade makes the shake die quickly: at half time a strength of 0.24 is
            // down to 0.06.
            const float a = shakeStrength_ * fade * fade;
            offset = {a * std::sin(shakeClock_ * 57.0f), a * std::sin(shakeClock_ * 43.0f + 1.3f), 0};
        }
        cameraBlend->offset = offset;
    }
    if (flyLeft_ > 0) {
        flyLeft_ = std::max(0.0f, flyLeft_ - real);
        const float k = 1 - flyLeft_ / kFlySeconds;
        // Smoothstep: the coin leaves and arrives gently, with e about 0.16 at a quarter of the
        // time.
        const float e = k * k * (3 - 2 * k);
        if (coinFlyer && coinCounter) {
            const Vec3 to = coinCounter->localPosition();
            coinFlyer->setLocalPosition(
                {flyFrom_.x + (to.x - flyFrom_.x) * e, flyFrom_.y + (to.y - flyFrom_.y) * e, 0});
            const float s = 1 - 0.45f * e;
            coinFlyer->transform().setLocalScale({s, s});
        }
        if (flyLeft_ <= 0) {
            if (coinFlyer) coinFlyer->setActive(false);
            // Set before the pulse block below, so the counter begins to swell in the frame the
            // coin lands.
            pulseLeft_ = kPulseSeconds;
        }
    }
    if (pulseLeft_ > 0 || (coinCounter && coinCounter->transform().localScale().x != 1)) {
        pulseLeft_ = std::max(0.0f, pulseLeft_ - real);
        const float k = pulseLeft_ / kPulseSeconds;
        // The scale peaks at 1.3 halfway, and k = 0 gives exactly 1, so the last step leaves the
        // counter at its normal size.
        const float s = 1 + 0.3f * std::sin(k * 3.14159265f);
        for (SceneObject* o : {coinCounter, coinNumber})
            if (o) o->transform().setLocalScale({s, s});
    }
}

}  // namespace mw

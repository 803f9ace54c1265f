#pragma once
#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace mw {

class Image;
class DrawBlend;
class SceneObject;
class SoundSource;
class Toggle;
class Animator;
class ParticleEmitter;

// How the game answers its events on the screen and in the ears, beyond their rules: the
// character squashes on a bounce, the screen shakes at a super jumper's launch and at the moon
// (the "shake" setting, 0 off; when absent on, unless the system asks for less motion), the coin
// counter pulses as a coin flies to it, the best score passed mid-run flashes once, a level up
// bursts. Drawing and sound only: nothing here moves a body or a number of the play.
class GameFeel : public Component {
public:
    // Scene data.
    Image* characterImage = nullptr;
    DrawBlend* cameraBlend = nullptr;
    SceneObject* camera = nullptr;
    SceneObject* coinCounter = nullptr;  // the counter's icon and number pulse together
    SceneObject* coinNumber = nullptr;
    SceneObject* coinFlyer = nullptr;  // an overlay coin that flies from the taken coin
    Animator* newBestFlash = nullptr;  // "New best!" over the climb
    ParticleEmitter* levelUpBurst = nullptr;
    SoundSource* audio = nullptr;
    SoundClipRef newBestClip;
    SoundClipRef levelUpFanfare;
    Toggle* shake_toggle = nullptr;

    // The hooks, one for each event.
    void Bounce();
    void SuperLaunch();
    void Moon();
    void Coin(Vec3 worldAt);
    void PassedBest();
    void LevelUp();

    bool shakeOn() const;
    // Read by tests and the state report.
    bool squashing() const { return squashLeft_ > 0; }
    bool shaking() const { return shakeLeft_ > 0; }
    bool coinFlying() const { return flyLeft_ > 0; }
    bool counterPulsing() const { return pulseLeft_ > 0; }
    int bestFlashes() const { return bestFlashes_; }
    int levelUpBursts() const { return levelUpBursts_; }

    // The squash of the picture `t` seconds after a bounce: width and height factors.
    static Vec2 squashAt(float t);

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDisable() override;
    ~GameFeel() override;

private:
    void shake(float strength);

    float squashLeft_ = 0;
    float shakeLeft_ = 0, shakeStrength_ = 0, shakeClock_ = 0;
    float flyLeft_ = 0;
    Vec2 flyFrom_{};
    float pulseLeft_ = 0;
    int bestFlashes_ = 0;
    int levelUpBursts_ = 0;
    int shakeListener_ = 0;
};

}  // namespace mw

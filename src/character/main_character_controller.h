#pragma once
#include "platform/audio/sound_clip.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace mw {

class Body;
class SoundSource;
class Animator;
class ParticleEmitter;
class Transform;
class ObjectsPool;
class SceneController;
class GameManager;
class SceneObject;

// The character: applies steering, detects taps, launches from the floor, scores new height,
// and on contacts bounces on jumpers, slows through hole bars and collects coins.
class MainCharacterController : public Component {
public:
    // Scene data.
    ObjectsPool* pool = nullptr;
    SoundClipRef clipJump;
    SoundClipRef clipJunpStronger;
    SoundClipRef clipCoin;
    SoundClipRef clipTooManyCoins;
    SoundSource* audioSource = nullptr;
    bool isGrounded = false;
    bool checkParticles = false;
    float jumpSpeed = 20;
    float jumperSpeed = 30;
    float superJumperSpeed = 100;
    float velSpeed = 2;
    int score = 0;
    int coinsTaken = 0;  // coins this run took from the column
    float fscore = 0;
    Body* rigid2D = nullptr;
    SceneController* sceneController = nullptr;
    GameManager* gameManager = nullptr;
    Animator* starAnimator = nullptr;
    Transform* initialPos = nullptr;
    float minY = 0;
    ParticleEmitter* lowExplosion = nullptr;
    ParticleEmitter* bigExxplosion = nullptr;
    ParticleEmitter* SmokeTrail = nullptr;
    bool times2 = false;

    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onCollisionBegin(SceneObject& other) override;
    void onTriggerBegin(SceneObject& other) override;

    void TutorialUpdate();
    void NotTutorialUpdate();
    void Jump(float js);
    void HoleTouch(float js);
    void Points();
    void Points1();
    void RestartGame();

    // Contact effects.
    void ActivateParticles(float duration);
    Routine WaitForTheParticles();
    Routine SlowMotionEffect();

    // Read by tests and the state report.
    bool okTutorial() const { return OkTutorial; }
    bool okLogo() const { return OkLogo; }
    float axis() const { return horizontalAxis; }

    // A score truncated toward zero and held within 32 bits, so a climb of any height neither
    // wraps nor breaks the stored best score.
    static int truncatedScore(float s);

    // The tap line: 6 tenths of the screen above the bottom edge (integer tenths).
    static int tapLine(int screenHeight) { return 6 * (screenHeight / 10); }

private:
    Routine Tutorial();
    void applyTapRule();
    void touchCoin(SceneObject& coin);
    void touchJumper(SceneObject& jumper);
    void touchSuperJumper(SceneObject& superJumper);
    void touchHoleBar(SceneObject& bar);

    bool OkTutorial = false;
    bool OkLogo = false;
    float horizontalAxis = 0;
    bool upTouch = false;
    bool tappedByKey_ = false;  // the last frame's tap came from a key or button
    float lastY = 0;
    float top = 0;
    // A hole-bar pass lasts from the first touch until the character is clear of the bar: a
    // second touch within it slows nothing.
    bool inHoleBarPass_ = false;
    bool hasLastStep_ = false;
    Vec3 lastStep_{};   // where the character stood at the last physics step
    Vec3 lastBarAt_{};  // and the hole bar
};

}  // namespace mw

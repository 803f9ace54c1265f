// The smoke trail and the slow motion that a super jumper (or the power jump) starts.
#include "character/main_character_controller.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scene/time.h"

namespace mw {

void MainCharacterController::ActivateParticles(float duration) {
    SmokeTrail->duration = duration;
    checkParticles = false;
    startRoutine(WaitForTheParticles());
    SmokeTrail->play();
}

Routine MainCharacterController::WaitForTheParticles() {
    co_await waitRealSeconds(1);
    checkParticles = true;
}

Routine MainCharacterController::SlowMotionEffect() {
    time().setTimeScale(0.1f);
    co_await waitRealSeconds(1);
    time().setTimeScale(1);
}

}  // namespace mw

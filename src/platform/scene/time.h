#pragma once
#include <cstdint>

namespace mw {

// Frame time (game time, scaled by the time scale), real frame time, the time scale and the
// fixed physics step. Frame time is not capped: a long stall shows as one large frame.
class Time {
public:
    float deltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : deltaTime_; }
    float realDeltaTime() const { return realDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float s) { fixedDeltaTime_ = s; }
    int maxPhysicsStepsPerFrame() const { return maxSteps_; }
    void setMaxPhysicsStepsPerFrame(int n) { maxSteps_ = n; }
    double gameClock() const { return gameClock_; }
    double realClock() const { return realClock_; }
    std::uint64_t frameCount() const { return frameCount_; }
    // Physics steps run since the runtime began: the clock that recorded input is stamped with.
    std::uint64_t physicsStepCount() const { return physicsSteps_; }
    // Game time simulated by the physics steps so far, and the time waiting for the next step.
    double steppedClock() const { return steppedClock_; }
    double physicsLeftover() const { return physicsClock_; }

private:
    friend class Runtime;
    float deltaTime_ = 0;
    float realDeltaTime_ = 0;
    float timeScale_ = 1;
    float fixedDeltaTime_ = 0.02f;
    int maxSteps_ = 8;
    double gameClock_ = 0;
    double realClock_ = 0;
    double physicsClock_ = 0;
    double steppedClock_ = 0;
    std::uint64_t frameCount_ = 0;
    std::uint64_t physicsSteps_ = 0;
    bool inPhysicsStep_ = false;
};

}  // namespace mw

#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/ui/sprite.h"

namespace mw {

// A burst or stream of small pictures. Particles live in the space of the object's world: world
// units for an emitter in the world, canvas units for one on the interface overlay.
// A non-looping emitter stops by itself when its burst is over and its particles are gone.
class ParticleEmitter : public CopyableComponent<ParticleEmitter> {
public:
    struct Particle {
        Vec3 position;
        Vec2 velocity;
        float age = 0, life = 1;
        float size = 0.1f;  // diameter, in the same units as the position
        float rotation = 0;
        Color color;
    };

    // Scene data: how the emitter looks and behaves.
    SpriteRef sprite;
    float duration = 1;  // seconds of emission (game time)
    bool loop = false;
    bool playOnCreate = false;
    int burst = 20;  // particles emitted at once when play() starts
    float rate = 0;  // particles a second while emitting
    float lifeMin = 0.4f, lifeMax = 0.8f;
    float speedMin = 1, speedMax = 3;
    float direction = 90, spread = 360;  // degrees: mean direction (90 = up) and the full cone
    Vec2 area{0, 0};  // width and height of the box about the object where particles start (0: its point)
    float sizeStart = 0.3f, sizeEnd = 0.05f;
    Color colorStart{1, 1, 1, 1}, colorEnd{1, 1, 1, 0};
    float gravity = 0;      // added to the vertical speed every second
    float drag = 0;         // fraction of speed lost every second
    int maxParticles = 64;  // storage is reserved once

    void play();
    void stop();  // stops emitting and clears the particles
    bool isStopped() const { return stopped_; }
    bool isEmitting() const { return !stopped_ && (loop || elapsed_ < duration); }

    std::span<const Particle> liveParticles() const { return {particles_.data(), particles_.size()}; }

    void onCreate() override;
    void onFrame() override;

private:
    void emit(int count);
    std::vector<Particle> particles_;
    bool stopped_ = true;
    float elapsed_ = 0;
    float carry_ = 0;
    std::uint32_t seed_ = 0;  // the emitter's own random numbers
};

}  // namespace mw

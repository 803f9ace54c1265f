#include "platform/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/runtime.h"
#include "platform/scene/same_bits_math.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"

namespace mw {
namespace {

// The emitters draw their own numbers, so the look of an explosion never shifts the game's
// random sequence. Deterministic: the same run gives the same sparks.
std::uint32_t nextBits(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float uniform(std::uint32_t& state, float a, float b) {
    const float u = static_cast<float>(nextBits(state) >> 8) / static_cast<float>(1u << 24);
    return a + (b - a) * u;
}

}  // namespace

void ParticleEmitter::onCreate() {
    if (maxParticles > 0 && particles_.capacity() < static_cast<std::size_t>(maxParticles))
        particles_.reserve(static_cast<std::size_t>(maxParticles));
    if (playOnCreate) play();
}

void ParticleEmitter::play() {
    // Storage is normally reserved at creation; an emitter played before that reserves here once.
    if (maxParticles > 0 && particles_.capacity() < static_cast<std::size_t>(maxParticles))
        particles_.reserve(static_cast<std::size_t>(maxParticles));
    stopped_ = false;
    elapsed_ = 0;
    carry_ = 0;
    emit(burst);
}

void ParticleEmitter::stop() {
    stopped_ = true;
    elapsed_ = 0;
    carry_ = 0;
    particles_.clear();
}

void ParticleEmitter::emit(int count) {
    // Never past the storage reserved, so emitting never allocates.
    const std::size_t cap =
        std::min(particles_.capacity(), static_cast<std::size_t>(std::max(maxParticles, 0)));
    if (count <= 0 || particles_.size() >= cap) return;
    const std::size_t n = std::min(cap - particles_.size(), static_cast<std::size_t>(count));
    const Vec3 origin = object().worldPosition();
    if (seed_ == 0) {
        // Each emitter its own sequence, in the order they first emit in this runtime, so that
        // a run played again in the same process draws the same sparks.
        seed_ = runtime().nextEmitterNumber() * 0x9e3779b9u | 1u;
    }
    for (std::size_t i = 0; i < n; ++i) {
        Particle p;
        p.position = origin;
        if (area.x > 0) p.position.x += uniform(seed_, -0.5f, 0.5f) * area.x;
        if (area.y > 0) p.position.y += uniform(seed_, -0.5f, 0.5f) * area.y;
        const float angle = (direction + uniform(seed_, -0.5f, 0.5f) * spread) * kDegToRad;
        const float speed = uniform(seed_, speedMin, speedMax);
        p.velocity = {sameBitsCos(angle) * speed, sameBitsSin(angle) * speed};
        p.life = std::max(uniform(seed_, lifeMin, lifeMax), 1e-3f);
        p.age = 0;
        p.size = sizeStart;
        p.rotation = uniform(seed_, 0, 360);
        p.color = colorStart;
        particles_.push_back(p);
    }
}

void ParticleEmitter::onFrame() {
    if (stopped_) return;
    const float dt = time().deltaTime();

    // Emission: the burst repeats at every turn of a looping emitter; the rate runs while emitting.
    const bool wasEmitting = isEmitting();
    const float before = elapsed_;
    elapsed_ += dt;
    if (wasEmitting && rate > 0) {
        const float emittingTime = loop ? dt : std::max(0.0f, std::min(elapsed_, duration) - before);
        carry_ += rate * emittingTime;
        const float whole = std::floor(carry_);
        carry_ -= whole;
        emit(static_cast<int>(std::min(whole, static_cast<float>(std::max(maxParticles, 0)))));
    }
    if (loop && duration > 0 && elapsed_ >= duration) {
        elapsed_ = std::fmod(elapsed_, duration);
        emit(burst);
    }

    // Motion and fading; the dead go without moving the storage.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.velocity = p.velocity * keep;
        p.position = p.position + Vec3{p.velocity.x * dt, p.velocity.y * dt, 0};
        const float k = p.age / p.life;
        p.size = lerp(sizeStart, sizeEnd, k);
        p.color = lerp(colorStart, colorEnd, k);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

    if (!loop && elapsed_ >= duration && particles_.empty()) stopped_ = true;
}

}  // namespace mw

#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/sound_clip.h"

// The small toolbox every Moonward sound is made with: oscillators, envelopes, filters, a noise
// source with a fixed seed and a plucked string. Everything here is plain arithmetic on floats at
// the clip sample rate, so the same build always makes the same sounds.
namespace mw::synth {

inline constexpr float kSampleRate = static_cast<float>(SoundClip::kSampleRate);
inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kTwoPi = 2.0f * kPi;

// Frequency of a note number (69 is A4 at 440 Hz), fractional numbers bend between notes.
float noteHz(float note);
// Number of samples in a span of seconds, rounded to the nearest sample.
int samplesFor(float seconds);

// One period of a waveform built from harmonic amplitudes (the first is the fundamental), read
// with linear interpolation. Much cheaper per sample than summing sines.
class Wavetable {
public:
    explicit Wavetable(std::span<const float> harmonics);
    // phase in [0, 1)
    float at(double phase) const;

private:
    static constexpr int kSize = 2048;
    std::vector<float> table_;
};

const Wavetable& sineTable();

// A phase accumulator over a wavetable; the frequency may change every sample for sweeps.
class Oscillator {
public:
    explicit Oscillator(const Wavetable& table, double phase = 0.0) : table_(&table), phase_(phase) {}
    float next(float hz);
    // Moves on by `samples` samples at a steady frequency, reading nothing: afterwards the
    // oscillator is exactly where as many next(hz) would have left it.
    void skip(float hz, std::size_t samples);

private:
    const Wavetable* table_;
    double phase_;
};

// Attack, decay to a sustain level, release after the gate. Curves are quadratic so the ends are
// soft; the level is exactly 0 before the onset and after the release.
struct Adsr {
    float attack = 0.01f;
    float decay = 0.1f;
    float sustain = 0.7f;
    float release = 0.2f;

    // t: seconds since the onset; gate: seconds after the onset at which the release begins.
    float at(float t, float gate) const;
    float length(float gate) const { return gate + release; }
};

// A plain exponential decay with time constant tau, after a short linear attack.
float percussive(float t, float attack, float tau);

class OnePoleLowPass {
public:
    explicit OnePoleLowPass(float cutoffHz) { setCutoff(cutoffHz); }
    void setCutoff(float cutoffHz);
    float process(float x) {
        state_ += coeff_ * (x - state_);
        return state_;
    }

private:
    float coeff_ = 1.0f;
    float state_ = 0.0f;
};

class OnePoleHighPass {
public:
    explicit OnePoleHighPass(float cutoffHz) : low_(cutoffHz) {}
    void setCutoff(float cutoffHz) { low_.setCutoff(cutoffHz); }
    float process(float x) { return x - low_.process(x); }

private:
    OnePoleLowPass low_;
};

// A two-integrator state-variable filter, used as a sweeping band-pass for the whooshes.
class StateVariableFilter {
public:
    struct Out {
        float low, band, high;
    };
    // damping: near 0 rings sharply, 2 is flat; keep cutoffs below about a sixth of the sample rate.
    void set(float cutoffHz, float damping);
    Out process(float x);

private:
    float f_ = 0.1f;
    float damping_ = 1.0f;
    float low_ = 0.0f;
    float band_ = 0.0f;
};

// White noise from a 32-bit xorshift generator; a given seed always gives the same sequence.
class Noise {
public:
    explicit Noise(std::uint32_t seed);
    float next();  // in [-1, 1)

private:
    std::uint32_t state_;
};

// A plucked string: a delay line filled with softened noise, fed back through a two-point average,
// tuned with a fractional all-pass. brightness in (0, 1]: how much of the pluck's edge is kept.
class PluckedString {
public:
    PluckedString(float hz, float ringSeconds, float brightness, Noise& noise);
    float next();

private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
    float last_ = 0.0f;
    float loss_ = 1.0f;
    float allpassCoeff_ = 0.0f;
    float allpassIn_ = 0.0f;
    float allpassOut_ = 0.0f;
};

// Buffer helpers.
float peakOf(std::span<const float> samples);
float rmsOf(std::span<const float> samples);
// Scales so that the largest magnitude is exactly `peak` (a silent buffer stays silent).
void normalizePeak(std::vector<float>& samples, float peak);
// Linear fades over the first and last stretch of the buffer.
void fadeEnds(std::vector<float>& samples, float fadeInSeconds, float fadeOutSeconds);

}  // namespace mw::synth

/*
 * Makes and shapes audio as plain floats, one sample per call. Oscillators read a wavetable by
 * phase, and the noise source feeds the plucked string, which then recirculates its own delay
 * line. Envelopes depend only on the time passed in, but oscillators, filters, noise and strings
 * carry state between calls, so their samples must be drawn in order. The buffer helpers at the
 * end work on whole runs of samples.
 */
#include "scenes/sounds/synth.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

namespace mw::synth {

float noteHz(float note) {
    // Twelve note numbers double the frequency: 81 gives 880 Hz and 57 gives 220 Hz.
    return 440.0f * std::exp2((note - 69.0f) / 12.0f);
}

int samplesFor(float seconds) {
    // Negative spans become 0, so fadeEnds can cast the result to an unsigned size.
    return std::max(0, static_cast<int>(std::lround(seconds * kSampleRate)));
}

Wavetable::Wavetable(std::span<const float> harmonics) : table_(kSize + 1, 0.0f) {
    for (int i = 0; i < kSize; ++i) {
        const double phase = 2.0 * 3.14159265358979323846 * i / kSize;
        double sum = 0.0;
        for (std::size_t h = 0; h < harmonics.size(); ++h)
            sum += harmonics[h] * std::sin(phase * static_cast<double>(h + 1));
        table_[i] = static_cast<float>(sum);
    }
    // Scales the loudest entry to 1 whatever the harmonics add up to; with no harmonics the table
    // stays silent and the division is skipped.
    const float peak = peakOf(std::span<const float>(table_.data(), kSize));
    if (peak > 0.0f)
        for (float& v : table_) v /= peak;
    table_[kSize] = table_[0];  // guard entry so interpolation never wraps
}

float Wavetable::at(double phase) const {
    const double pos = phase * kSize;
    // The clamp keeps i + 1 within the guard entry even when the phase is exactly 1.
    const int i = std::clamp(static_cast<int>(pos), 0, kSize - 1);
    const float frac = static_cast<float>(pos - i);
    return table_[i] + frac * (table_[i + 1] - table_[i]);
}

const Wavetable& sineTable() {
    static const float kSine[] = {1.0f};
    static const Wavetable table{kSine};
    return table;
}

float Oscillator::next(float hz) {
    const float out = table_->at(phase_);
    phase_ += static_cast<double>(hz) / kSampleRate;
    // Subtracting the floor wraps both ways: 1.25 becomes 0.25, and -0.25 becomes 0.75.
    if (phase_ >= 1.0 || phase_ < 0.0) phase_ -= std::floor(phase_);
    return out;
}

void Oscillator::skip(float hz, std::size_t samples) {
    const double step = static_cast<double>(hz) / kSampleRate;
    // Adds step by step, because one multiplication would round differently and drift from what
    // next() produces.
    for (std::size_t i = 0; i < samples; ++i) {
        phase_ += step;
        if (phase_ >= 1.0 || phase_ < 0.0) phase_ -= std::floor(phase_);
    }
}

float Adsr::at(float t, float gate) const {
    auto held = [this](float u) {
        if (u < attack) {
            const float a = u / attack;
            return a * a * (3.0f - 2.0f * a);
        }
        const float d = std::min(1.0f, (u - attack) / std::max(decay, 1e-6f));
        // With sustain 0.7, halfway through the decay gives 0.7 + 0.3 * 0.25 = 0.775.
        return sustain + (1.0f - sustain) * (1.0f - d) * (1.0f - d);
    };
    if (t <= 0.0f || t >= gate + release) return 0.0f;
    if (t < gate) return held(t);
    const float r = (t - gate) / std::max(release, 1e-6f);
    if (r >= 1.0f) return 0.0f;
    // The release starts from the level reached at the gate, so a note let go during its attack
    // does not jump.
    return held(gate) * (1.0f - r) * (1.0f - r);
}

float percussive(float t, float attack, float tau) {
    if (t <= 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

void OnePoleLowPass::setCutoff(float cutoffHz) {
    coeff_ = 1.0f - std::exp(-kTwoPi * std::max(cutoffHz, 1.0f) / kSampleRate);
}

void StateVariableFilter::set(float cutoffHz, float damping) {
    // The cap keeps f_ at or below 2 * sin(pi / 6) = 1.
    f_ = 2.0f * std::sin(kPi * std::min(cutoffHz, kSampleRate / 6.0f) / kSampleRate);
    damping_ = damping;
}

StateVariableFilter::Out StateVariableFilter::process(float x) {
    // The order matters: low takes the previous band, high uses the new low, and band then takes
    // the new high.
    low_ += f_ * band_;
    const float high = x - low_ - damping_ * band_;
    band_ += f_ * high;
    return {low_, band_, high};
}

Noise::Noise(std::uint32_t seed) {
    // Stir the seed so that small seeds do not start with a run of tiny values.
    std::uint32_t x = seed + 0x9E3779B9u;
    x = (x ^ (x >> 16)) * 0x85EBCA6Bu;
    x = (x ^ (x >> 13)) * 0xC2B2AE35u;
    x ^= x >> 16;
    // A xorshift state of zero would stay zero forever.
    state_ = x != 0 ? x : 0x9E3779B9u;
}

float Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the largest value lands just under 1.
    return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

PluckedString::PluckedString(float hz, float ringSeconds, float brightness, Noise& noise) {
    // The loop delays by the line, half a sample for the average and a fraction in the all-pass.
    const float period = kSampleRate / hz;
    // A period of 100.3 samples gives whole 99, frac 0.8 and a coefficient of 0.2 / 1.8, about
    // 0.11. Taking off 0.6 rather than 0.5 keeps frac at 0.1 or more.
    const int whole = std::max(2, static_cast<int>(std::floor(period - 0.6f)));
    const float frac = std::max(0.1f, period - 0.5f - static_cast<float>(whole));
    allpassCoeff_ = (1.0f - frac) / (1.0f + frac);
    loss_ = std::pow(0.001f, 1.0f / (std::max(ringSeconds, 0.01f) * kSampleRate));

    line_.resize(static_cast<std::size_t>(whole));
    OnePoleLowPass soften(std::clamp(brightness, 0.05f, 1.0f) * kSampleRate * 0.25f);
    for (float& v : line_) v = soften.process(noise.next());
    // No constant offset in the line: the average would keep it forever.
    const float mean = std::accumulate(line_.begin(), line_.end(), 0.0f) / static_cast<float>(line_.size());
    for (float& v : line_) v -= mean;
}

float PluckedString::next() {
    const float out = line_[pos_];
    const float averaged = loss_ * 0.5f * (out + last_);
    last_ = out;
    // The all-pass changes delay, not level, which tunes the loop between whole samples.
    const float tuned = allpassCoeff_ * averaged + allpassIn_ - allpassCoeff_ * allpassOut_;
    allpassIn_ = averaged;
    allpassOut_ = tuned;
    line_[pos_] = tuned;
    if (++pos_ == line_.size()) pos_ = 0;
    return out;
}

float peakOf(std::span<const float> samples) {
    float peak = 0.0f;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    return peak;
}

float rmsOf(std::span<const float> samples) {
    if (samples.empty()) return 0.0f;
    double sum = 0.0;
    for (float v : samples) sum += static_cast<double>(v) * v;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

void normalizePeak(std::vector<float>& samples, float peak) {
    const float current = peakOf(samples);
    // Silence has no gain that could reach the peak, and dividing by it would fail.
    if (current <= 0.0f) return;
    const float gain = peak / current;
    for (float& v : samples) v = std::clamp(v * gain, -1.0f, 1.0f);
}

void fadeEnds(std::vector<float>& samples, float fadeInSeconds, float fadeOutSeconds) {
    const std::size_t n = samples.size();
    const std::size_t in = std::min(n, static_cast<std::size_t>(samplesFor(fadeInSeconds)));
    const std::size_t out = std::min(n, static_cast<std::size_t>(samplesFor(fadeOutSeconds)));
    // The first sample becomes 0; in a buffer shorter than both fades, the two gains multiply.
    for (std::size_t i = 0; i < in; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

}  // namespace mw::synth

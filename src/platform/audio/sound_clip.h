#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mw {

// A mono sound made at start-up, as float samples in [-1, 1], or as 16-bit samples (the game's
// own sounds): half the memory for as long as the game runs, and no step a listener hears. A clip
// holds one or the other; the mixer plays either as it is.
struct SoundClip {
    static constexpr int kSampleRate = 44100;
    static constexpr float kPcmFullScale = 32767.f;
    std::string name;
    std::vector<float> samples;
    std::vector<std::int16_t> pcm;
    std::size_t frames() const { return pcm.empty() ? samples.size() : pcm.size(); }
    // Every sample as a float, whichever way the clip holds them (for checks and measures).
    std::vector<float> floatSamples() const {
        if (pcm.empty()) return samples;
        std::vector<float> out(pcm.size());
        for (std::size_t i = 0; i < pcm.size(); ++i) out[i] = pcm[i] / kPcmFullScale;
        return out;
    }
    // The float samples turned into 16-bit ones, rounded to the nearest step (beyond full scale
    // clipped), and the floats let go.
    void holdAsPcm() {
        pcm.resize(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const float v = samples[i] != samples[i] ? 0.f : samples[i];
            const float clipped = v < -1.f ? -1.f : (v > 1.f ? 1.f : v);
            pcm[i] = static_cast<std::int16_t>(std::lround(clipped * kPcmFullScale));
        }
        std::vector<float>().swap(samples);
    }
    // A clip made of sections (a tune's bars) may be played in an order of them: a looping voice
    // walks `order` over and over, going on at each section's end with the next one's start,
    // blended from where the samples ran on over a few milliseconds. The order is a short list of
    // numbers, so a varied tune costs no more samples than its few sections.
    struct Section {
        std::size_t start = 0, length = 0;
    };
    std::vector<Section> sections;
    std::vector<std::uint8_t> order;
    // The order's sections exist and lie within the samples: only then is it followed.
    bool sequenced() const {
        if (order.empty() || sections.empty()) return false;
        for (const Section& s : sections)
            if (s.length == 0 || s.start + s.length > frames()) return false;
        for (std::uint8_t k : order)
            if (k >= sections.size()) return false;
        return true;
    }
    float length() const { return static_cast<float>(frames()) / kSampleRate; }
};

using SoundClipRef = std::shared_ptr<const SoundClip>;

}  // namespace mw

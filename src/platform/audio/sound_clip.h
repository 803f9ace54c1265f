#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mw {

// A mono sound made at start-up, as float samples in [-1, 1].
struct SoundClip {
    static constexpr int kSampleRate = 44100;
    std::string name;
    std::vector<float> samples;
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
            if (s.length == 0 || s.start + s.length > samples.size()) return false;
        for (std::uint8_t k : order)
            if (k >= sections.size()) return false;
        return true;
    }
    float length() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

using SoundClipRef = std::shared_ptr<const SoundClip>;

}  // namespace mw

#pragma once
#include <memory>
#include <string>
#include <vector>

namespace mw {

// A mono sound made at start-up, as float samples in [-1, 1].
struct SoundClip {
    static constexpr int kSampleRate = 44100;
    std::string name;
    std::vector<float> samples;
    float length() const { return static_cast<float>(samples.size()) / kSampleRate; }
};

using SoundClipRef = std::shared_ptr<const SoundClip>;

}  // namespace mw

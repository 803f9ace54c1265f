#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace mw {

class SoundSource;

// Mixes the sound sources into the output. The window's audio device pulls samples from it on
// its own thread; headless, nothing pulls and the mixer only records what was played.
class AudioMixer {
public:
    AudioMixer();
    ~AudioMixer();

    float masterVolume() const;
    void setMasterVolume(float v);

    // Fills `frames` mono samples (called by the audio device thread).
    void render(float* out, int frames);

    // What has been started, oldest first (clip names), for tests and the driver.
    const std::vector<std::string>& played() const { return played_; }

    struct Impl;
    Impl& impl() { return *impl_; }

private:
    friend class SoundSource;
    std::unique_ptr<Impl> impl_;
    std::vector<std::string> played_;
};

}  // namespace mw

#include "platform/audio/audio_mixer.h"

namespace mw {

struct AudioMixer::Impl {
    float master = 1;
};

AudioMixer::AudioMixer() : impl_(std::make_unique<Impl>()) {}
AudioMixer::~AudioMixer() = default;
float AudioMixer::masterVolume() const { return impl_->master; }
void AudioMixer::setMasterVolume(float v) { impl_->master = v; }
void AudioMixer::render(float* out, int frames) {
    for (int i = 0; i < frames; ++i) out[i] = 0;
}

}  // namespace mw

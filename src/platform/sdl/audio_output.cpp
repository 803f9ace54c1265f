#include "platform/sdl/audio_output.h"

#include <cstring>
#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/sound_clip.h"
#include "platform/device/log.h"

namespace mw::sdl {

AudioOutput::AudioOutput() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::info(std::string("No sound: the audio system could not start (") + SDL_GetError() + ")");
        return;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = SoundClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &AudioOutput::fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our mono float stream to whatever the device plays.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        // The audio system stays up for the rest of the run: shutting it down after a failed open
        // blocks for about a tenth of a second, and a silent system costs nothing.
        Log::info(std::string("No sound: no audio device could be opened (") + SDL_GetError() + ")");
        return;
    }
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_ && device_ != 0) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::attach(AudioMixer* mixer) {
    if (device_ == 0) {
        mixer_.store(mixer);
        return;
    }
    // Under the device lock, so a callback that is running finishes with the old mixer first.
    SDL_LockAudioDevice(device_);
    mixer_.store(mixer);
    SDL_UnlockAudioDevice(device_);
}

void AudioOutput::hold(bool held) {
    if (device_ == 0 || held == held_) return;
    held_ = held;
    SDL_PauseAudioDevice(device_, held ? 1 : 0);
}

void AudioOutput::fill(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<AudioOutput*>(self);
    AudioMixer* mixer = output->mixer_.load();
    const int frames = bytes / static_cast<int>(sizeof(float));
    if (mixer) {
        mixer->render(reinterpret_cast<float*>(stream), frames);
    } else {
        std::memset(stream, 0, static_cast<std::size_t>(bytes));
    }
}

}  // namespace mw::sdl

#pragma once
#include <SDL.h>

#include <atomic>

namespace mw {
class AudioMixer;
}

namespace mw::sdl {

// The sound device: mono float samples at 44100 Hz pulled from the game's mixer on SDL's audio
// thread (SDL converts when the device wants another format). Without a device it stays silent
// and the game runs on.
class AudioOutput {
public:
    AudioOutput();  // opens the default device, or logs one line and stays silent
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool open() const { return device_ != 0; }
    // The mixer must outlive the output or be detached first.
    void attach(AudioMixer* mixer);
    // A held device plays nothing and pulls nothing from the mixer, until it is let go.
    void hold(bool held);

private:
    static void fill(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    bool held_ = false;
    std::atomic<AudioMixer*> mixer_{nullptr};
};

}  // namespace mw::sdl

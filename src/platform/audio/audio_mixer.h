#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/sound_clip.h"

namespace mw {

// Mixes the sound sources into the output. The window's audio device pulls samples from it on
// its own thread (`render`); the main thread starts and stops voices. A mutex sits between the
// two. There are at most kVoices voices at once: a new sound past that takes the place of the
// oldest one-shot (else the oldest voice), so nothing grows while the game plays.
//
// Headless, nothing pulls samples and the mixer is silent: until the first `render` call a
// voice that does not loop ends once its clip's length has passed on the runtime's real clock
// (the `now` the sound sources pass in). Once a device renders, voices end when their samples
// have been played.
//
// What was started is recorded for tests and the driver: counters per clip name and the last
// kHistory starts, muted ones included and marked.
class AudioMixer {
public:
    static constexpr int kVoices = 32;
    static constexpr int kHistory = 64;

    AudioMixer();
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // The global output volume, 0..1, over every source.
    float masterVolume() const;
    void setMasterVolume(float v);

    // A paused mixer plays silence and every voice holds its place until it goes on.
    bool paused() const;
    void setPaused(bool paused);

    // Fills `frames` mono samples at SoundClip::kSampleRate (called by the audio device thread).
    void render(float* out, int frames);
    bool deviceAttached() const;
    // Back to the headless way of ending voices (the device was closed).
    void detachDevice();

    // Voices, from the main thread. `source` identifies a SoundSource; `main` marks the voice
    // of its play() (the one isPlaying() reports), as opposed to its one-shots.
    struct VoiceStart {
        int source = 0;
        float volume = 1;       // the source's volume
        float volumeScale = 1;  // a one-shot's own scale
        bool muted = false;
        bool loop = false;
        bool main = false;
    };
    void start(const SoundClipRef& clip, const VoiceStart& how, double now);
    void stopSource(int source, bool mainOnly = false);
    // A source's volume, mute and loop changed: its voices follow at once.
    void setSourceMix(int source, float volume, bool muted, bool loop);
    bool sourcePlaying(int source, double now);
    // Ends what has played out by `now` and frees its voice (the sources call it every frame).
    void update(double now);
    int activeVoices(double now);
    int newSourceId() { return ++lastSourceId_; }

    // What has been started.
    struct Played {
        SoundClipRef clip;
        float volume = 1;  // source volume × one-shot scale, before the master volume
        bool muted = false;
        double time = 0;  // the real clock at the start
        const std::string& name() const;
    };
    std::vector<Played> recentPlays() const;  // oldest first, at most kHistory
    std::vector<std::string> played() const;  // their clip names, oldest first
    int playCount(std::string_view clipName) const;
    int audibleCount(std::string_view clipName) const;  // started neither muted nor at volume 0
    std::uint64_t totalPlays() const { return totalPlays_; }

    struct Impl;

private:
    void record(const SoundClipRef& clip, float volume, bool muted, double now);

    std::unique_ptr<Impl> impl_;
    int lastSourceId_ = 0;
    // Main thread only.
    struct Counts {
        int played = 0;
        int audible = 0;
    };
    std::map<std::string, Counts, std::less<>> counts_;
    std::array<Played, kHistory> history_{};
    std::size_t historyNext_ = 0;
    std::size_t historySize_ = 0;
    std::uint64_t totalPlays_ = 0;
};

}  // namespace mw

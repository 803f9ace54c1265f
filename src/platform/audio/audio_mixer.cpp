/*
 * Mixes a fixed pool of voices into a mono float buffer and keeps a tally of what was started. The
 * main thread starts, stops and adjusts voices, while render adds their samples together; one
 * mutex guards the pool, the master volume and the pause flag. A voice that plays out is only
 * marked finished by render, and a later reclaim on the main thread empties its slot and drops the
 * clip. While no device is attached, reclaim ends voices by the caller's clock instead, so
 * playback state still moves on without sound.
 */
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace mw {
namespace {

// The NaN test has to come first: std::clamp compares with less-than, which is false for NaN, so
// it would pass NaN through into the mix.
float volume01(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

struct AudioMixer::Impl {
    struct Voice {
        SoundClipRef clip;                  // set and dropped on the main thread only
        const float* samples = nullptr;     // a clip of floats...
        const std::int16_t* pcm = nullptr;  // ...or of 16-bit samples
        std::size_t length = 0;
        std::size_t position = 0;
        double startedAt = 0;
        // Rises by one with each start, so the lowest serial is the oldest voice even when several
        // were started with the same time.
        std::uint64_t serial = 0;
        int source = 0;
        float volume = 1, volumeScale = 1;
        bool muted = false, loop = false, main = false;
        bool active = false;    // holds a clip
        bool finished = false;  // played out, waiting for the main thread to drop it
        // A sequenced clip: where the voice is in the order, where its section ends, and the
        // blend from where the samples ran on at the last jump.
        bool sequenced = false;
        // step indexes the clip's order, not its sections; sectionEnd and blendFrom are positions
        // in the whole clip, like position.
        std::size_t step = 0, sectionEnd = 0, blendFrom = 0;
        int blendLeft = 0;
    };

    mutable std::mutex mutex;
    std::array<Voice, kVoices> voices;
    float master = 1;
    bool paused = false;
    std::uint64_t serial = 0;
    // Atomic because render sets it before taking the mutex and deviceAttached reads it without
    // the mutex.
    std::atomic<bool> attached{false};

    // Under the lock, main thread: ends what has played out and drops its clip.
    void reclaim(double now) {
        const bool headless = !attached.load(std::memory_order_relaxed);
        for (Voice& v : voices) {
            if (!v.active) continue;
            // With no render calls position stands still, so a voice that doesn't loop ends by
            // elapsed time: a clip of kSampleRate frames is over one second after its start.
            // Looping voices stay until they are stopped or replaced.
            if (headless && !v.loop &&
                now - v.startedAt >= static_cast<double>(v.length) / SoundClip::kSampleRate)
                v.finished = true;
            if (v.finished) v = Voice{};
        }
    }

    // Picks the slot for a new sound: an empty one first, then the oldest voice that isn't a main
    // one, and a main voice only when the pool holds nothing else. The slot may still be playing,
    // so the caller must overwrite it. Call it under the lock and after reclaim, or finished
    // voices still count as taken.
    Voice& freeVoice() {
        Voice* oldest = nullptr;
        Voice* oldestOneShot = nullptr;
        for (Voice& v : voices) {
            if (!v.active) return v;
            if (!oldest || v.serial < oldest->serial) oldest = &v;
            if (!v.main && (!oldestOneShot || v.serial < oldestOneShot->serial)) oldestOneShot = &v;
        }
        return oldestOneShot ? *oldestOneShot : *oldest;
    }
};

AudioMixer::AudioMixer() : impl_(std::make_unique<Impl>()) {}
AudioMixer::~AudioMixer() = default;

float AudioMixer::masterVolume() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->master;
}

void AudioMixer::setMasterVolume(float v) {
    std::lock_guard lock(impl_->mutex);
    impl_->master = volume01(v);
}

bool AudioMixer::paused() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->paused;
}

void AudioMixer::setPaused(bool paused) {
    std::lock_guard lock(impl_->mutex);
    impl_->paused = paused;
}

bool AudioMixer::deviceAttached() const {
    return impl_->attached.load();
}
// From here reclaim ends voices by the clock again, counted from startedAt and not from the
// position reached. The next render call attaches the device again.
void AudioMixer::detachDevice() {
    impl_->attached.store(false);
}

namespace {
constexpr int kSectionBlend = 1323;  // 30 ms at 44.1 kHz

// The samples of a voice's clip, read the way the clip holds them.
struct FloatSamples {
    const float* at;
    float operator[](std::size_t i) const { return at[i]; }
};
struct PcmSamples {
    const std::int16_t* at;
    float operator[](std::size_t i) const {
        return static_cast<float>(at[i]) * (1.f / SoundClip::kPcmFullScale);
    }
};

// Walks a sequenced clip's order: at a section's end the voice goes on at the next section's
// start, blending in from the samples that ran on past the end (the tail of what was playing).
template <class Samples>
void renderSequenced(AudioMixer::Impl::Voice& v, Samples samples, float* out, int frames, float gain) {
    const SoundClip& clip = *v.clip;
    for (int i = 0; i < frames; ++i) {
        if (v.position >= v.sectionEnd) {
            // A section may end exactly at the clip's end, so the tail wraps: with length 100 and
            // position 100 the blend would read from 0. If the next section also starts at 0, the
            // two positions match and the blend is dropped below.
            v.blendFrom = v.position % v.length;
            v.blendLeft = kSectionBlend;
            v.step = (v.step + 1) % clip.order.size();
            const SoundClip::Section& next = clip.sections[clip.order[v.step]];
            v.position = next.start;
            v.sectionEnd = next.start + next.length;
            // Running on into the section that follows anyway needs no blend.
            if (v.blendFrom == v.position) v.blendLeft = 0;
        }
        float sample = samples[v.position++];
        if (v.blendLeft > 0) {
            // t falls from 1 to 1/kSectionBlend. The first sample after a jump is therefore purely
            // the old tail, which keeps the waveform continuous, and the new section takes over
            // step by step.
            const float t = static_cast<float>(v.blendLeft) / kSectionBlend;
            sample = sample * (1 - t) + samples[v.blendFrom] * t;
            v.blendFrom = (v.blendFrom + 1) % v.length;
            --v.blendLeft;
        }
        out[i] += sample * gain;
    }
}

template <class Samples>
void renderStraight(AudioMixer::Impl::Voice& v, Samples samples, float* out, int frames, float gain) {
    for (int i = 0; i < frames; ++i) {
        if (v.position >= v.length) {
            if (!v.loop) {
                v.finished = true;
                break;
            }
            v.position = 0;
        }
        out[i] += samples[v.position++] * gain;
    }
    // Marks the voice in the same buffer that used its last sample. With 100 frames left and 100
    // asked for, the loop ends before its own check runs again, and the voice would count as
    // playing until the next render.
    if (!v.loop && v.position >= v.length) v.finished = true;
}

template <class Samples>
void renderVoice(AudioMixer::Impl::Voice& v, Samples samples, float* out, int frames, float gain) {
    // Decided anew in each render call. A sequenced voice that doesn't loop, or whose loop is
    // switched off midway, runs straight on from its position to the end of the clip.
    if (v.sequenced && v.loop)
        renderSequenced(v, samples, out, frames, gain);
    else
        renderStraight(v, samples, out, frames, gain);
}
}  // namespace

void AudioMixer::render(float* out, int frames) {
    if (!out || frames <= 0) return;
    impl_->attached.store(true);
    // Cleared before the pause check, so a paused mixer gives silence while the voices keep their
    // positions.
    std::fill(out, out + frames, 0.0f);
    std::lock_guard lock(impl_->mutex);
    if (impl_->paused) return;
    const float master = impl_->master;
    for (Impl::Voice& v : impl_->voices) {
        if (!v.active || v.finished) continue;
        // An empty clip must not reach the renderers: a looping one would read a sample that isn't
        // there, and the sequenced path would take a remainder by zero.
        if (v.length == 0) {
            v.finished = true;
            continue;
        }
        // Each factor is limited before they are multiplied: volume 1.5 with scale 0.5 gives 0.5,
        // not 0.75. A muted voice gets gain 0 but still advances, so it is in the right place when
        // unmuted.
        const float gain = (v.muted ? 0.0f : volume01(v.volume) * volume01(v.volumeScale)) * master;
        if (v.pcm)
            renderVoice(v, PcmSamples{v.pcm}, out, frames, gain);
        else
            renderVoice(v, FloatSamples{v.samples}, out, frames, gain);
    }
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::start(const SoundClipRef& clip, const VoiceStart& how, double now) {
    if (!clip) return;
    {
        std::lock_guard lock(impl_->mutex);
        impl_->reclaim(now);
        Impl::Voice& v = impl_->freeVoice();
        // Clears what the slot's last voice left behind, such as its position, finished flag and
        // blend.
        v = Impl::Voice{};
        v.clip = clip;
        // These pointers lead into the clip's own buffers, so they may be used only as long as the
        // voice holds the clip.
        v.samples = clip->samples.data();
        v.pcm = clip->pcm.empty() ? nullptr : clip->pcm.data();
        v.length = clip->frames();
        v.startedAt = now;
        v.serial = ++impl_->serial;
        v.source = how.source;
        v.volume = how.volume;
        v.volumeScale = how.volumeScale;
        v.muted = how.muted;
        v.loop = how.loop;
        if (clip->sequenced()) {
            const SoundClip::Section& first = clip->sections[clip->order[0]];
            v.sequenced = true;
            v.step = 0;
            v.position = first.start;
            v.sectionEnd = first.start + first.length;
        }
        v.main = how.main;
        v.active = true;
    }
    // Runs after the lock is released: the counts and the history are not under the mutex, and
    // render doesn't touch them. Read them from the thread that calls start.
    record(clip, volume01(how.volume) * volume01(how.volumeScale), how.muted, now);
}

void AudioMixer::stopSource(int source, bool mainOnly) {
    std::lock_guard lock(impl_->mutex);
    for (Impl::Voice& v : impl_->voices)
        if (v.active && v.source == source && (v.main || !mainOnly)) v = Impl::Voice{};
}

// Changes voices that are already playing. The volume is stored as given and limited in render;
// volumeScale stays as it was at the start. Only main voices take the loop flag, so a one-shot of
// the same source doesn't begin to repeat.
void AudioMixer::setSourceMix(int source, float volume, bool muted, bool loop) {
    std::lock_guard lock(impl_->mutex);
    for (Impl::Voice& v : impl_->voices) {
        if (!v.active || v.source != source) continue;
        v.volume = volume;
        v.muted = muted;
        if (v.main) v.loop = loop;
    }
}

// Reclaims first so that a voice that has played out no longer counts. One-shots are left out: a
// source with nothing but those sounding is not playing.
bool AudioMixer::sourcePlaying(int source, double now) {
    std::lock_guard lock(impl_->mutex);
    impl_->reclaim(now);
    return std::any_of(impl_->voices.begin(), impl_->voices.end(),
                       [source](const Impl::Voice& v) { return v.active && v.main && v.source == source; });
}

void AudioMixer::update(double now) {
    std::lock_guard lock(impl_->mutex);
    impl_->reclaim(now);
}

int AudioMixer::activeVoices(double now) {
    std::lock_guard lock(impl_->mutex);
    impl_->reclaim(now);
    return static_cast<int>(std::count_if(impl_->voices.begin(), impl_->voices.end(),
                                          [](const Impl::Voice& v) { return v.active; }));
}

const std::string& AudioMixer::Played::name() const {
    static const std::string none;
    return clip ? clip->name : none;
}

void AudioMixer::record(const SoundClipRef& clip, float volume, bool muted, double now) {
    ++totalPlays_;
    auto it = counts_.find(std::string_view(clip->name));
    if (it == counts_.end()) it = counts_.emplace(clip->name, Counts{}).first;  // once per clip name
    ++it->second.played;
    // Audible goes by the voice's own volume and mute; the master volume and the pause have no
    // part in it.
    if (!muted && volume > 0) ++it->second.audible;
    history_[historyNext_] = Played{clip, volume, muted, now};
    historyNext_ = (historyNext_ + 1) % kHistory;
    historySize_ = std::min<std::size_t>(historySize_ + 1, kHistory);
}

std::vector<AudioMixer::Played> AudioMixer::recentPlays() const {
    std::vector<Played> out;
    out.reserve(historySize_);
    // The oldest entry lies historySize_ slots behind the next one to be written. In a ring of 8,
    // a full history with historyNext_ 3 starts at (3 + 8 - 8) % 8 = 3, and one holding 3 entries
    // starts at 0. Adding kHistory first keeps the difference from dropping below zero.
    const std::size_t first = (historyNext_ + kHistory - historySize_) % kHistory;
    for (std::size_t i = 0; i < historySize_; ++i) out.push_back(history_[(first + i) % kHistory]);
    return out;
}

std::vector<std::string> AudioMixer::played() const {
    std::vector<std::string> names;
    for (const Played& p : recentPlays()) names.push_back(p.name());
    return names;
}

int AudioMixer::playCount(std::string_view clipName) const {
    auto it = counts_.find(clipName);
    return it == counts_.end() ? 0 : it->second.played;
}

int AudioMixer::audibleCount(std::string_view clipName) const {
    auto it = counts_.find(clipName);
    return it == counts_.end() ? 0 : it->second.audible;
}

}  // namespace mw

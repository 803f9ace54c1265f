/*
 * Turns a component's sound settings into voices of the runtime's mixer. A source takes its mixer
 * id on first play, and id 0 means it has started nothing. The synced fields hold the mix last
 * sent, so onFrame passes on only changes.
 */
#include "platform/audio/sound_source.h"

#include "platform/audio/audio_mixer.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

namespace mw {

// The id is left at 0, so that destroying or stopping the copy cannot end the original's voices.
SoundSource::SoundSource(const SoundSource& other)
    : CopyableComponent<SoundSource>(other),
      clip(other.clip),
      volume(other.volume),
      mute(other.mute),
      loop(other.loop),
      playOnCreate(other.playOnCreate) {}

SoundSource::~SoundSource() {
    if (id_ != 0 && Runtime::exists()) Runtime::current().audio().stopSource(id_);
}

int SoundSource::sourceId() {
    if (id_ == 0) id_ = audio().newSourceId();
    return id_;
}

void SoundSource::sync() {
    syncedVolume_ = volume;
    syncedMute_ = mute;
    syncedLoop_ = loop;
}

void SoundSource::play() {
    if (!object().activeInHierarchy()) {
        Log::warning("The sound source of " + object().name() + " is not active and cannot play");
        return;
    }
    const int id = sourceId();
    // Comes before the clip check: play() with no clip still ends the previous main voice, while
    // one-shots go on.
    audio().stopSource(id, true);
    if (!clip) return;
    sync();
    // One-shots already sounding need the new mix now, because after sync() onFrame sees no
    // difference and would not send it.
    audio().setSourceMix(id, volume, mute, loop);
    audio().start(clip, {.source = id, .volume = volume, .muted = mute, .loop = loop, .main = true},
                  time().realClock());
}

void SoundSource::stop() {
    if (id_ != 0) audio().stopSource(id_);
}

bool SoundSource::isPlaying() const {
    return id_ != 0 && audio().sourcePlaying(id_, time().realClock());
}

void SoundSource::playOneShot(const SoundClipRef& oneShot, float volumeScale) {
    if (!oneShot) return;
    if (!object().activeInHierarchy()) {
        Log::warning("The sound source of " + object().name() + " is not active and cannot play");
        return;
    }
    const int id = sourceId();
    if (volume != syncedVolume_ || mute != syncedMute_ || loop != syncedLoop_) {
        sync();
        audio().setSourceMix(id, volume, mute, loop);
    }
    // Neither loop nor main is set, so a later play() leaves this voice alone and isPlaying() does
    // not count it.
    audio().start(oneShot, {.source = id, .volume = volume, .volumeScale = volumeScale, .muted = mute},
                  time().realClock());
}

void SoundSource::onCreate() {
    if (playOnCreate) play();
}

void SoundSource::onFrame() {
    if (id_ == 0) return;
    if (volume != syncedVolume_ || mute != syncedMute_ || loop != syncedLoop_) {
        sync();
        audio().setSourceMix(id_, volume, mute, loop);
    }
    // Keeps the headless clock of the mixer moving, so that finished one-shots free their voices.
    audio().update(time().realClock());
}

void SoundSource::onDisable() {
    stop();
}

}  // namespace mw

#pragma once
#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"

namespace mw {

// Plays sounds from its object through the runtime's mixer. `play()` plays `clip` (the one
// `isPlaying()` reports, looping when `loop` is set); `playOneShot` lays a clip over it that
// plays once. Volume (0..1) and mute apply to everything the source plays, also to what is
// already playing: changes reach the mixer on the source's next frame at the latest. A muted
// source keeps time but is silent. Turning the object off stops its sounds, and a source on
// an inactive object does not play.
class SoundSource : public CopyableComponent<SoundSource> {
public:
    SoundSource() = default;
    explicit SoundSource(SoundClipRef c, float v = 1) : clip(std::move(c)), volume(v) {}
    SoundSource(const SoundSource& other);  // a copy is a source of its own
    ~SoundSource() override;

    SoundClipRef clip;
    float volume = 1;
    bool mute = false;
    bool loop = false;
    bool playOnCreate = false;

    void play();
    void stop();  // the clip and the one-shots
    bool isPlaying() const;
    void playOneShot(const SoundClipRef& oneShot, float volumeScale = 1);

    void onCreate() override;
    void onFrame() override;
    void onDisable() override;

private:
    int sourceId();
    void sync();

    int id_ = 0;
    float syncedVolume_ = 1;
    bool syncedMute_ = false;
    bool syncedLoop_ = false;
};

}  // namespace mw

#pragma once
#include "platform/scene/component.h"
#include "platform/ui/animation_clip.h"

namespace mw {

// Plays one clip on its own object: the pulse of a button, a flash, an effect.
// `stop()` freezes the pose where it is; `rewind()` goes back to the first pose.
class ClipPlayer : public CopyableComponent<ClipPlayer> {
public:
    ClipPlayer() = default;
    explicit ClipPlayer(AnimationClip c, bool looping = false) : clip(std::move(c)), loop(looping) {}

    AnimationClip clip;
    bool loop = false;
    bool playOnCreate = false;
    bool useRealTime = false;

    void play();  // from the beginning
    void stop() { clock_.playing = false; }
    void rewind();
    bool isPlaying() const { return clock_.playing; }
    float clipTime() const { return clock_.time; }

    void onCreate() override;
    void onFrame() override;

private:
    ClipClock clock_;
};

}  // namespace mw

/*
 * Poses the owning object from one clip as its clock advances; starting or rewinding shows the
 * first pose at once, without waiting for the next frame.
 */
#include "platform/ui/clip_player.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"

namespace mw {

void ClipPlayer::onCreate() {
    if (playOnCreate) play();
}

void ClipPlayer::play() {
    clock_.time = 0;
    clock_.playing = true;
    clip.sample(object(), 0);
}

// The playing flag is kept, so a running clip carries on from 0.
void ClipPlayer::rewind() {
    clock_.time = 0;
    clip.sample(object(), 0);
}

void ClipPlayer::onFrame() {
    if (!clock_.playing) return;
    const float dt = useRealTime ? time().realDeltaTime() : time().deltaTime();
    clip.sample(object(), clock_.advance(dt, clip.duration, loop));
}

}  // namespace mw

/*
 * Plays one named clip at a time on its object. trigger() picks the clip and rewinds the clock;
 * onFrame() then advances it and samples the pose until the clock stops. The current clip is held
 * as an index, so it survives growth of clips_.
 */
#include "platform/ui/animator.h"

#include "platform/device/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"

namespace mw {

void Animator::addClip(std::string name, AnimationClip clip, bool loop) {
    const int i = indexOf(name);
    if (i >= 0) {
        // Takes the same slot, so current_ stays valid and a playing clip goes on at its present
        // time.
        clips_[static_cast<std::size_t>(i)] = {std::move(name), std::move(clip), loop};
    } else {
        clips_.push_back({std::move(name), std::move(clip), loop});
    }
}

int Animator::indexOf(std::string_view name) const {
    for (std::size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].name == name) return static_cast<int>(i);
    return -1;
}

void Animator::trigger(std::string_view name) {
    const int i = indexOf(name);
    if (i < 0) {
        Log::warning("The animator of " + object().name() + " has no clip \"" + std::string(name) + "\"");
        return;
    }
    current_ = i;
    clock_.time = 0;
    clock_.playing = true;
    // Shows the first pose at once, not at the next frame.
    clips_[static_cast<std::size_t>(i)].clip.sample(object(), 0);
}

bool Animator::isPlaying(std::string_view name) const {
    return clock_.playing && current_ >= 0 && clips_[static_cast<std::size_t>(current_)].name == name;
}

std::string_view Animator::currentClip() const {
    return current_ >= 0 ? std::string_view(clips_[static_cast<std::size_t>(current_)].name)
                         : std::string_view();
}

void Animator::onFrame() {
    if (!clock_.playing || current_ < 0) return;
    const std::size_t i = static_cast<std::size_t>(current_);
    const float dt = useRealTime ? time().realDeltaTime() : time().deltaTime();
    // May stop the clock, yet the sample below still runs, so the end pose is reached.
    const float t = clock_.advance(dt, clips_[i].clip.duration, clips_[i].loop);
    clips_[i].clip.sample(object(), t);
}

}  // namespace mw

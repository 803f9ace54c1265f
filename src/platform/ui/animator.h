#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/animation_clip.h"

namespace mw {

// Plays the clip registered under a trigger's name on its own object: `trigger("shine")`
// starts the "shine" clip from its beginning (again, when it is already playing). A clip that
// does not loop stops on its last pose. Clips run in game time unless `useRealTime` is set.
// A clip's function poses objects; it does not add clips to the animator that plays it.
class Animator : public CopyableComponent<Animator> {
public:
    bool useRealTime = false;

    void addClip(std::string name, AnimationClip clip, bool loop = false);
    bool hasClip(std::string_view name) const { return indexOf(name) >= 0; }

    // An unknown name leaves the animator as it was (with a warning line).
    void trigger(std::string_view name);
    void setTrigger(std::string_view name) { trigger(name); }
    void stop() { clock_.playing = false; }

    bool isPlaying() const { return clock_.playing; }
    bool isPlaying(std::string_view name) const;
    // The clip playing or last played; empty before the first trigger.
    std::string_view currentClip() const;
    float clipTime() const { return clock_.time; }

    void onFrame() override;

private:
    struct Entry {
        std::string name;
        AnimationClip clip;
        bool loop = false;
    };
    int indexOf(std::string_view name) const;

    std::vector<Entry> clips_;
    int current_ = -1;
    ClipClock clock_;
};

}  // namespace mw

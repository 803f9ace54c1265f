#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/curve.h"

namespace mw {

class SceneObject;

// What a track of a clip drives on its target object.
enum class AnimatedProperty {
    PositionX,  // local position
    PositionY,
    Rotation,  // local rotation, degrees
    ScaleX,    // local scale
    ScaleY,
    Scale,   // both scale axes at once
    ColorR,  // the colour of the target's Image and Text
    ColorG,
    ColorB,
    Alpha,
    Active,  // shown while the value is 0.5 or more
};

// One animated value: a curve over the clip's time (seconds), applied to the object found by
// `path` below the animated object ("" the object itself, "panel/icon" a grandchild).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Alpha;
    Curve curve;
};

// A clip made in code: keyframe tracks, or a function of the object and the time in seconds
// since the clip began (0 to `duration`), or both (tracks first).
struct AnimationClip {
    float duration = 1;
    std::vector<AnimationTrack> tracks;
    std::function<void(SceneObject&, float t)> apply;

    AnimationClip& track(std::string path, AnimatedProperty property, Curve curve) {
        tracks.push_back({std::move(path), property, std::move(curve)});
        return *this;
    }
    // Poses `root` (and the objects under it that the tracks name) at time t.
    void sample(SceneObject& root, float t) const;
};

// The time of one playing clip: advances, wraps when looping, and holds the end otherwise.
struct ClipClock {
    float time = 0;
    bool playing = false;
    // Moves on by dt; returns the time to sample. A non-looping clip stops on its last pose.
    float advance(float dt, float duration, bool loop);
};

}  // namespace mw

/*
 * Poses a scene object from a clip at a given time. sample() finds each track's target by path,
 * evaluates the curve and hands the value to applyValue(), then calls the clip's own function if
 * there is one. Targets are looked up on each call, so no pointer to a scene object is kept
 * between frames. ClipClock stands apart: it turns frame times into the time to sample.
 */
#include "platform/ui/animation_clip.h"

#include <cmath>
#include <string_view>

#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace mw {
namespace {

// Takes one name per turn: "panel/icon" looks up "panel", then "icon" below it. A missing child
// gives null and ends the walk.
SceneObject* resolve(SceneObject& root, std::string_view path) {
    SceneObject* o = &root;
    while (o && !path.empty()) {
        const std::size_t slash = path.find('/');
        o = o->findChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return o;
}

void setChannel(Color& c, AnimatedProperty p, float v) {
    switch (p) {
        case AnimatedProperty::ColorR:
            c.r = v;
            break;
        case AnimatedProperty::ColorG:
            c.g = v;
            break;
        case AnimatedProperty::ColorB:
            c.b = v;
            break;
        // This is Alpha: applyValue() passes only the four colour properties.
        default:
            c.a = v;
            break;
    }
}

void applyValue(SceneObject& o, AnimatedProperty p, float v) {
    Transform& t = o.transform();
    switch (p) {
        case AnimatedProperty::PositionX: {
            Vec3 pos = t.localPosition();
            pos.x = v;
            t.setLocalPosition(pos);
            break;
        }
        case AnimatedProperty::PositionY: {
            Vec3 pos = t.localPosition();
            pos.y = v;
            t.setLocalPosition(pos);
            break;
        }
        case AnimatedProperty::Rotation:
            t.setLocalRotation(v);
            break;
        case AnimatedProperty::ScaleX:
            t.setLocalScale({v, t.localScale().y});
            break;
        case AnimatedProperty::ScaleY:
            t.setLocalScale({t.localScale().x, v});
            break;
        case AnimatedProperty::Scale:
            t.setLocalScale({v, v});
            break;
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
        case AnimatedProperty::Alpha:
            if (auto* image = o.getComponent<Image>()) setChannel(image->color, p, v);
            if (auto* text = o.getComponent<Text>()) setChannel(text->color, p, v);
            break;
        case AnimatedProperty::Active:
            o.setActive(v >= 0.5f);
            break;
    }
}

}  // namespace

void AnimationClip::sample(SceneObject& root, float t) const {
    // Tracks run in order, so of two on the same property the later wins; one whose target is
    // missing is skipped.
    for (const AnimationTrack& track : tracks)
        if (SceneObject* target = resolve(root, track.path))
            applyValue(*target, track.property, track.curve.evaluate(t));
    if (apply) apply(root, t);
}

float ClipClock::advance(float dt, float duration, bool loop) {
    if (!playing) return time;
    time += dt;
    // Must come before the wrap below, since fmod by zero gives NaN.
    if (duration <= 0) {
        time = 0;
        if (!loop) playing = false;
        return time;
    }
    if (time >= duration) {
        if (loop) {
            // Keeps the overshoot: at 2.5 s in a 1 s clip, time becomes 0.5.
            time = std::fmod(time, duration);
        } else {
            time = duration;
            playing = false;
        }
    }
    return time;
}

}  // namespace mw

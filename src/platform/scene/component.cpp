/*
 * Links a component to the current Runtime: services are looked up there on each call, and
 * routines are started and stopped with the component as their owner. The accessors need a runtime
 * to exist; the destructor checks for one first.
 */
#include "platform/scene/component.h"

#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"

namespace mw {

// A routine's frame may refer to this component, so the scheduler must not resume it once the
// component is gone.
Component::~Component() {
    if (Runtime::exists()) Runtime::current().routines().stopAllOf(this);
}

Scene& Component::scene() const {
    return Runtime::current().scene();
}

RoutineHandle Component::startRoutine(Routine routine) {
    return Runtime::current().routines().start(std::move(routine), this);
}

void Component::stopAllRoutines() {
    Runtime::current().routines().stopAllOf(this);
}

Runtime& Component::runtime() const {
    return Runtime::current();
}
Time& Component::time() const {
    return Runtime::current().time();
}
Input& Component::input() const {
    return Runtime::current().input();
}
Random& Component::random() const {
    return Runtime::current().random();
}
Settings& Component::settings() const {
    return Runtime::current().settings();
}
WallClock& Component::clock() const {
    return Runtime::current().clock();
}
Device& Component::device() const {
    return Runtime::current().device();
}
AudioMixer& Component::audio() const {
    return Runtime::current().audio();
}

}  // namespace mw

#pragma once
#include <memory>

#include "platform/routine/routine.h"

namespace mw {

class SceneObject;
class Scene;
class Runtime;
class Time;
class Input;
class Random;
class Settings;
class WallClock;
class Device;
class AudioMixer;

// Behaviour attached to one scene object. The runtime calls the lifecycle methods that a
// component overrides; only components of objects active in the hierarchy get frame calls.
class Component {
public:
    Component() = default;
    virtual ~Component();

    SceneObject& object() const { return *object_; }
    Scene& scene() const;

    // Lifecycle, in the order the runtime calls them. A component that has no frame or
    // physics-step calls of its own gets them once: the runtime then leaves it out of them.
    virtual void onCreate() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() { noFrames_ = true; }
    virtual void onPhysicsStep() { noSteps_ = true; }
    virtual void onCollisionBegin(SceneObject& /*other*/) {}
    virtual void onTriggerBegin(SceneObject& /*other*/) {}
    virtual void onDisable() {}
    // While the game is paused only components that answer yes get their frame calls (the
    // pause card itself); time, physics and routines stand still.
    virtual bool runsWhilePaused() const { return false; }

    // A copy for a template copy; components that may sit on templates override it (see
    // CopyableComponent). The copy is not attached to any object yet.
    virtual std::unique_ptr<Component> clone() const { return nullptr; }

    // Timed routines belong to their component and end with it.
    RoutineHandle startRoutine(Routine routine);
    void stopAllRoutines();

    // The runtime services, for the component's own code.
    Runtime& runtime() const;
    Time& time() const;
    Input& input() const;
    Random& random() const;
    Settings& settings() const;
    WallClock& clock() const;
    Device& device() const;
    AudioMixer& audio() const;

    bool created() const { return created_; }
    bool started() const { return started_; }

protected:
    // Copies carry the component's fields but none of its runtime bookkeeping.
    Component(const Component&) : Component() {}
    Component& operator=(const Component&) = delete;

private:
    friend class SceneObject;
    friend class Runtime;
    SceneObject* object_ = nullptr;
    bool created_ = false;
    bool started_ = false;
    bool live_ = false;      // created and active in the hierarchy: owes an onDisable when that ends
    bool noFrames_ = false;  // its onFrame is the one above: it does nothing
    bool noSteps_ = false;   // and the same for onPhysicsStep
};

// Base for components that can be copied with a template object.
template <class Derived>
class CopyableComponent : public Component {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace mw

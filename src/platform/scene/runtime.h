#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/device.h"
#include "platform/device/random.h"
#include "platform/device/wall_clock.h"
#include "platform/routine/scheduler.h"
#include "platform/scene/input.h"
#include "platform/scene/run_mark.h"
#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/ui/highlight.h"

namespace mw {

class Settings;
class SaveWriter;
class AudioMixer;
class PhysicsWorld;
class AdNetwork;
class DrawBlend;

struct RuntimeOptions {
    std::uint64_t seed = 1;
    std::string dataFolder;  // where the settings store and the game's files live; empty: in memory only
    // Saves are written on a thread of their own, so a frame never waits for the disk (the
    // window's game); otherwise each save is on disk before the call returns (scripted runs).
    bool backgroundSaves = false;
};

// The runtime the game stands on: the loaded scene and the kept-alive objects, the frame loop,
// and the services components reach through Component (time, input, random numbers, settings,
// wall clock, device, audio, physics). One is current at a time; components find it as current().
class Runtime {
public:
    using SceneBuilder = std::function<void(Scene&)>;

    // A non-empty whyNotSaving says why the data folder is read but never written (it is
    // read-only, or another game holds it).
    explicit Runtime(RuntimeOptions options = {}, std::string whyNotSaving = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& current();
    static bool exists();
    // The newest runtime is current; a second one in the process (kept beside the first) is
    // made current only around its own frames. nullptr: none.
    static void makeCurrent(Runtime* runtime);

    // Scenes by number. A load requested during a frame happens at the start of the next frame;
    // loadSceneNow is for start-up and tests.
    void registerScene(int number, SceneBuilder builder);
    void loadScene(int number);
    void loadSceneNow(int number);
    // A load of scene 0 after the first begins a new run of the launch. There the game draws a
    // fresh seed for the run from its random numbers, so that a run depends on the launch before
    // it only through what its start can record. `resume` (set by
    // a replay that starts mid-launch, used once) then puts the recorded start in place, and
    // `tap` (the recorder) sees the run begin. Both run with the old scene gone and the saves on
    // disk, before the new scene is built.
    void setRunResume(std::function<void()> resume) { runResume_ = std::move(resume); }
    void setRunStartTap(std::function<void()> tap) { runStartTap_ = std::move(tap); }
    // The seed the current run began with (the runtime's own for the launch's first run).
    std::uint64_t runSeed() const { return runSeed_; }
    RunMark mark() const;
    void resumeAt(const RunMark& mark);
    Scene& scene() { return *scene_; }
    Scene& keptAlive() { return kept_; }
    // The first active object of that name, in the loaded scene or among the kept-alive ones.
    SceneObject* findActive(std::string_view name) const;
    SceneObject* find(std::string_view name) const;

    // One frame of `realDeltaTime` seconds. `render` draws the frame (nothing when headless).
    void step(float realDeltaTime, const std::function<void()>& render = {});

    Time& time() { return time_; }
    Input& input() { return input_; }
    Random& random() { return random_; }
    WallClock& clock() { return clock_; }
    Device& device() { return device_; }
    Settings& settings() { return *settings_; }
    // The game's files are written through here. Waiting writes are done before a scene loads
    // and before the runtime goes.
    SaveWriter& saves() { return *saves_; }
    AudioMixer& audio() { return *audio_; }
    PhysicsWorld& physics() { return *physics_; }
    AdNetwork& ads() { return *ads_; }
    RoutineScheduler& routines() { return routines_; }
    Highlight& highlight() { return highlight_; }

    // The pause: game and real time stand still, as do physics, routines and sound; the
    // interface still takes presses and keys, and components that run while paused get frames.
    bool paused() const { return paused_; }
    void setPaused(bool paused);
    const std::string& dataFolder() const { return options_.dataFolder; }
    // 1, 2, 3, ...: the particle emitters number themselves as they first emit.
    std::uint32_t nextEmitterNumber() { return ++emitters_; }
    const std::string& whyNotSaving() const { return whyNotSaving_; }

    // Used by scene objects while a scene is being built: creation calls wait for the end of
    // the build, so that every reference of the scene data is wired first.
    bool building() const { return building_; }

    // Called by scene objects whenever the set of live components may have changed (an object
    // made, moved, turned on or off, destroyed; a component added), so that the frame's list
    // of components is gathered again.
    void hierarchyChanged() { ++hierarchyVersion_; }

    // The objects drawn between their last two stepped poses (they register themselves).
    void addDrawBlend(DrawBlend& blend);
    void removeDrawBlend(DrawBlend& blend);

    // What the layers above keep for as long as this runtime lives (the game's launch state):
    // one object of each type, made on first use and gone with the runtime, so two runtimes in
    // one process never share it. Finding it again allocates nothing.
    template <class T>
    T& context() {
        const void* key = &contextKey<T>;
        for (const Context& c : contexts_)
            if (c.key == key) return *static_cast<T*>(c.object.get());
        auto made = std::make_unique<T>();
        T& object = *made;
        contexts_.push_back(
            Context{key, ContextPointer(made.release(), [](void* p) { delete static_cast<T*>(p); })});
        return object;
    }

private:
    // Only its address is used: one per type, the same in every file.
    template <class T>
    static constexpr char contextKey = 0;
    using ContextPointer = std::unique_ptr<void, void (*)(void*)>;
    struct Context {
        const void* key;
        ContextPointer object;
    };

    void performLoad(int number);
    void beginRun();
    void collectFrameComponents();
    int runPhysics();
    void blendDrawnPoses(bool stepped);
    void removeDestroyed(Scene& scene);

    RuntimeOptions options_;
    std::string whyNotSaving_;
    std::vector<Context> contexts_;  // outlives the objects, whose components may still read it
    Time time_;
    Input input_;
    Highlight highlight_;
    bool paused_ = false;
    Random random_;
    WallClock clock_;
    Device device_;
    std::unique_ptr<SaveWriter> saves_;  // outlives everything that saves
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<AudioMixer> audio_;
    RoutineScheduler routines_;  // outlives the objects, whose components stop their routines
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<AdNetwork> ads_;
    Scene kept_{-1};
    std::unique_ptr<Scene> scene_;
    std::map<int, SceneBuilder> builders_;
    int pendingLoad_ = -1;
    bool building_ = false;
    std::vector<Component*> frameComponents_;
    // Of frameComponents_, in their order: those not started yet, those with frame calls of
    // their own, and those with physics-step calls of their own (so a frame walks only those).
    std::vector<Component*> unstarted_;
    std::vector<Component*> framed_;
    std::vector<Component*> stepped_;
    std::vector<DrawBlend*> drawBlends_;
    std::uint64_t hierarchyVersion_ = 1;
    std::uint64_t gatheredVersion_ = 0;
    std::uint32_t emitters_ = 0;
    std::uint64_t runSeed_ = 0;
    int loadsOfFirstScene_ = 0;
    std::function<void()> runResume_, runStartTap_;
};

}  // namespace mw

#include "platform/scene/runtime.h"

#include <algorithm>
#include <utility>

#include "platform/ads/ad_network.h"
#include "platform/audio/audio_mixer.h"
#include "platform/device/log.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/draw_blend.h"
#include "platform/storage/save_writer.h"
#include "platform/storage/settings.h"
#include "platform/ui/pointer_events.h"

namespace mw {
namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime(RuntimeOptions options, std::string whyNotSaving)
    : options_(std::move(options)),
      whyNotSaving_(std::move(whyNotSaving)),
      random_(options_.seed),
      runSeed_(options_.seed) {
    g_current = this;
    saves_ = std::make_unique<SaveWriter>(options_.backgroundSaves);
    settings_ = std::make_unique<Settings>(
        options_.dataFolder.empty() ? std::string() : options_.dataFolder + "/settings.txt", whyNotSaving_,
        saves_.get());
    audio_ = std::make_unique<AudioMixer>();
    physics_ = std::make_unique<PhysicsWorld>();
    ads_ = std::make_unique<AdNetwork>(*this);
    scene_ = std::make_unique<Scene>(-1);
    frameComponents_.reserve(1024);
    unstarted_.reserve(1024);
    framed_.reserve(1024);
    stepped_.reserve(1024);
}

Runtime::~Runtime() {
    // Objects go first (their components stop their routines and leave the physics world).
    auto old = std::exchange(scene_, std::make_unique<Scene>(-1));
    old.reset();
    while (!kept_.roots_.empty()) kept_.roots_.pop_back();
    ads_.reset();
    physics_.reset();
    if (g_current == this) g_current = nullptr;
}

Runtime& Runtime::current() {
    return *g_current;
}
bool Runtime::exists() {
    return g_current != nullptr;
}
void Runtime::makeCurrent(Runtime* runtime) {
    g_current = runtime;
}

void Runtime::registerScene(int number, SceneBuilder builder) {
    builders_[number] = std::move(builder);
}

void Runtime::loadScene(int number) {
    pendingLoad_ = number;
}

void Runtime::loadSceneNow(int number) {
    pendingLoad_ = -1;
    performLoad(number);
}

SceneObject* Runtime::findActive(std::string_view name) const {
    if (SceneObject* o = scene_->findActive(name)) return o;
    return kept_.findActive(name);
}

SceneObject* Runtime::find(std::string_view name) const {
    if (SceneObject* o = scene_->find(name)) return o;
    return kept_.find(name);
}

void Runtime::setPaused(bool paused) {
    paused_ = paused;
    audio_->setPaused(paused);
}

void Runtime::performLoad(int number) {
    auto it = builders_.find(number);
    if (it == builders_.end()) {
        Log::warning("There is no scene " + std::to_string(number));
        return;
    }
    // Whatever was saved before the load is on disk before the next scene reads or writes it.
    saves_->flush();
    // A new scene starts unpaused, nothing highlighted, the arrows on the highlight.
    highlight_.clear();
    input_.setArrowsSteer(false);
    setPaused(false);
    // Objects marked to stay alive move to the kept set; everything else goes with the scene.
    auto& roots = scene_->roots_;
    for (std::size_t i = 0; i < roots.size();) {
        if (roots[i]->keptAlive() && !roots[i]->destroyed()) {
            kept_.adoptRoot(std::move(roots[i]));
            roots.erase(roots.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (auto& r : roots)
        if (r->activeInHierarchy()) r->disableLive();
    // The new scene is in place before the old one's objects are destroyed, so components that
    // look at the scene while they go see the new one.
    auto old = std::exchange(scene_, std::make_unique<Scene>(number));
    old.reset();
    hierarchyChanged();
    if (number == 0 && loadsOfFirstScene_++ > 0) beginRun();

    building_ = true;
    it->second(*scene_);
    building_ = false;
    for (std::size_t i = 0; i < scene_->roots_.size(); ++i) scene_->roots_[i]->createPending();
}

void Runtime::beginRun() {
    // What the old scene wrote as it went is on disk too: the run starts from those files.
    saves_->flush();
    runSeed_ = random_.engine()();
    random_.seed(runSeed_);
    if (runResume_) std::exchange(runResume_, {})();
    if (runStartTap_) runStartTap_();
}

RunMark Runtime::mark() const {
    RunMark m;
    m.seed = runSeed_;
    m.frameCount = time_.frameCount_;
    m.physicsSteps = time_.physicsSteps_;
    m.gameClock = time_.gameClock_;
    m.realClock = time_.realClock_;
    m.steppedClock = time_.steppedClock_;
    m.physicsLeftover = time_.physicsClock_;
    m.timeScale = time_.timeScale_;
    m.emitters = emitters_;
    m.wallFrames = clock_.framesSeconds();
    m.wallOffset = clock_.offsetSeconds();
    return m;
}

void Runtime::resumeAt(const RunMark& m) {
    runSeed_ = m.seed;
    random_.seed(m.seed);
    time_.frameCount_ = m.frameCount;
    time_.physicsSteps_ = m.physicsSteps;
    time_.gameClock_ = m.gameClock;
    time_.realClock_ = m.realClock;
    time_.steppedClock_ = m.steppedClock;
    time_.physicsClock_ = m.physicsLeftover;
    time_.setTimeScale(m.timeScale);
    emitters_ = m.emitters;
    clock_.resumeAt(m.wallFrames, m.wallOffset);
    routines_.setClocks(time_.gameClock_, time_.realClock_);
}

void Runtime::collectFrameComponents() {
    if (gatheredVersion_ == hierarchyVersion_) return;
    gatheredVersion_ = hierarchyVersion_;
    frameComponents_.clear();
    auto gather = [this](auto& self, const std::vector<std::unique_ptr<SceneObject>>& list) -> void {
        for (const auto& o : list) {
            if (!o->activeSelf() || o->destroyed()) continue;
            for (const auto& c : o->components())
                if (c->created_) frameComponents_.push_back(c.get());
            self(self, o->children());
        }
    };
    gather(gather, kept_.roots());
    gather(gather, scene_->roots());
    unstarted_.clear();
    framed_.clear();
    stepped_.clear();
    for (Component* c : frameComponents_) {
        if (!c->started_) unstarted_.push_back(c);
        if (!c->noFrames_) framed_.push_back(c);
        if (!c->noSteps_) stepped_.push_back(c);
    }
}

int Runtime::runPhysics() {
    time_.physicsClock_ += time_.deltaTime_;
    const float step = time_.fixedDeltaTime_;
    int steps = 0;
    while (time_.physicsClock_ >= step && steps < time_.maxSteps_) {
        time_.inPhysicsStep_ = true;
        bool quiet = false;
        for (Component* c : stepped_) {
            if (!c->object().activeInHierarchy()) continue;
            c->onPhysicsStep();
            quiet = quiet || c->noSteps_;
        }
        if (quiet) std::erase_if(stepped_, [](const Component* c) { return c->noSteps_; });
        physics_->step(step, hierarchyVersion_);
        time_.inPhysicsStep_ = false;
        physics_->dispatchContacts();
        time_.physicsClock_ -= step;
        ++time_.physicsSteps_;
        time_.steppedClock_ += step;
        ++steps;
    }
    // Catch-up is bounded: time beyond the allowed steps is dropped.
    if (steps == time_.maxSteps_)
        time_.physicsClock_ = std::min(time_.physicsClock_, static_cast<double>(step));
    return steps;
}

void Runtime::addDrawBlend(DrawBlend& blend) {
    drawBlends_.push_back(&blend);
}

void Runtime::removeDrawBlend(DrawBlend& blend) {
    std::erase(drawBlends_, &blend);
}

// Drawn one step behind the physics: between the last two stepped poses, by the time left over.
void Runtime::blendDrawnPoses(bool stepped) {
    const double drawTime = time_.steppedClock_ + time_.physicsClock_ - time_.fixedDeltaTime_;
    for (DrawBlend* b : drawBlends_) b->blend(stepped, time_.steppedClock_, drawTime);
}

void Runtime::step(float realDeltaTime, const std::function<void()>& render) {
    if (pendingLoad_ >= 0) {
        const int n = pendingLoad_;
        pendingLoad_ = -1;
        performLoad(n);
    }
    ++time_.frameCount_;
    saves_->report();
    // Paused, no time passes at all: a wait of real seconds resumes as long after the pause
    // as it had left before it.
    const float elapsed = paused_ ? 0.0f : realDeltaTime;
    time_.realDeltaTime_ = elapsed;
    time_.deltaTime_ = elapsed * time_.timeScale_;
    time_.gameClock_ += time_.deltaTime_;
    time_.realClock_ += elapsed;
    routines_.setClocks(time_.gameClock_, time_.realClock_);
    clock_.passFrame(realDeltaTime);

    input_.latch();
    // The back key closes a full-screen ad, as a phone's back does; it never reaches the game
    // under the ad.
    if (input_.backPressed() && ads_->fullScreenUp()) {
        ads_->closeFullScreen();
        input_.consumeBack();
    }
    if (!paused_) ads_->tick(realDeltaTime);
    dispatchPointerEvents(*this);
    highlight_.dispatch(*this);

    collectFrameComponents();
    const bool stepped = !paused_ && runPhysics() > 0;

    collectFrameComponents();
    const bool paused = paused_;
    bool startedAny = false;
    for (Component* c : unstarted_) {
        if (c->started_ || !c->object().activeInHierarchy() || (paused && !c->runsWhilePaused())) continue;
        c->started_ = true;
        startedAny = true;
        c->onFirstFrame();
    }
    if (startedAny) std::erase_if(unstarted_, [](const Component* c) { return c->started_; });
    bool quiet = false;
    for (Component* c : framed_) {
        if (!c->started_ || !c->object().activeInHierarchy() || (paused && !c->runsWhilePaused())) continue;
        c->onFrame();
        quiet = quiet || c->noFrames_;
    }
    if (quiet) std::erase_if(framed_, [](const Component* c) { return c->noFrames_; });

    if (!paused) routines_.resumeFrameWaits(time_.gameClock_, time_.realClock_);
    blendDrawnPoses(stepped);
    if (render) render();
    if (!paused) routines_.resumeEndOfFrameWaits();

    removeDestroyed(kept_);
    removeDestroyed(*scene_);
}

void Runtime::removeDestroyed(Scene& scene) {
    if (scene.removeDestroyed()) hierarchyChanged();
}

}  // namespace mw

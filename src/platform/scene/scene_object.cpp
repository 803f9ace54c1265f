/*
 * Builds, moves, copies and takes apart the tree of objects, and decides when components get their
 * onCreate and onDisable calls. A change to the active flag, the parent or the destroyed flag goes
 * through refreshHierarchy, which carries inHierarchy_ down the tree, and the activation steps
 * then read that flag. Components attached while their object is not live wait until createPending
 * reaches them. Copies are built switched off to use that same wait.
 */
#include "platform/scene/scene_object.h"

#include <algorithm>

#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene.h"

namespace mw {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
    // Children first, then this object's components, newest first.
    children_.clear();
    // A component's destructor may still look for its neighbours: it finds the ones left.
    keepsLookups_ = false;
    forgetLookups();
    while (!components_.empty()) components_.pop_back();
}

void SceneObject::keepLookup(const void* key, Component* found) const {
    if (!keepsLookups_) return;
    // The slots are filled in turn: with four of them, the fifth answer goes back to slot 0 and
    // replaces the oldest.
    lookups_[nextLookup_] = {key, found};
    nextLookup_ = static_cast<std::uint8_t>((nextLookup_ + 1) % lookups_.size());
}

void SceneObject::forgetLookups() const {
    // An emptied slot has a null key, which no lookupKey address equals, so getComponent passes
    // over it.
    lookups_.fill({});
    nextLookup_ = 0;
}

void SceneObject::refreshHierarchy() {
    // Reads the parent's kept flag instead of walking up, so a parent must be refreshed before its
    // children.
    const bool live = active_ && !destroyed_ && !template_ && (!parent_ || parent_->inHierarchy_);
    if (live == inHierarchy_) return;  // what is under it depends only on it
    inHierarchy_ = live;
    for (auto& c : children_) c->refreshHierarchy();
}

bool SceneObject::isTemplate() const {
    // A child of a template does not carry the mark itself, so the parents are asked too.
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o->template_) return true;
    return false;
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    if (Runtime::exists()) Runtime::current().hierarchyChanged();
    // Taken before the refresh overwrites it. Under an inactive parent it is false both before and
    // after, so no component is called.
    const bool was = activeInHierarchy();
    active_ = active;
    refreshHierarchy();
    notifyActivation(was);
}

void SceneObject::notifyActivation(bool wasActive) {
    const bool now = activeInHierarchy();
    if (wasActive && !now) disableLive();
    if (!wasActive && now && !(Runtime::exists() && Runtime::current().building())) createPending();
}

// Creates the components that were waiting for the object to be live, this object first,
// then its children; components that were created before become live again.
void SceneObject::createPending() {
    if (!activeInHierarchy()) return;
    // Goes by index because onCreate may attach components or children, and a growing vector would
    // invalidate iterators.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (c.live_) continue;
        // Set before onCreate, so a nested pass skips this component. One created earlier becomes
        // live again here without a second onCreate.
        c.live_ = true;
        if (!c.created_) {
            c.created_ = true;
            c.onCreate();
            // onCreate may destroy or switch off its own object, as claimSingleton does for a
            // later copy. The components and children not yet reached then stay waiting.
            if (destroyed_ || !activeInHierarchy()) return;
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->createPending();
}

void SceneObject::disableLive() {
    // Children go first, the reverse of createPending. Components that never became live get no
    // onDisable.
    for (auto& ch : children_) ch->disableLive();
    for (auto& c : components_) {
        if (!c->live_) continue;
        c->live_ = false;
        c->onDisable();
    }
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

SceneObject* SceneObject::findDescendant(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        // A whole branch is searched before the next sibling: with children A and X, an X inside A
        // is found before the direct child X.
        if (SceneObject* d = c->findDescendant(name)) return d;
    }
    return nullptr;
}

SceneObject& SceneObject::createChild(std::string name) {
    return scene_->createObject(std::move(name), this);
}

int SceneObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

void SceneObject::setParent(SceneObject* parent) {
    if (parent == parent_ || parent == this) return;
    // Both world values must be read while the old parent is still in place, since they compose
    // through it.
    const Vec3 world = worldPosition();
    const float rotation = transform_.worldRotation();
    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
        // Holds the object while it is in neither list; erasing the slot without this move would
        // delete it.
        self = std::move(*it);
        list.erase(it);
    } else {
        self = scene_->takeRoot(*this);
    }
    parent_ = parent;
    refreshHierarchy();
    if (Runtime::exists()) Runtime::current().hierarchyChanged();
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        scene_->adoptRoot(std::move(self));
    }
    // Position must go first: it marks the kept world values stale, so that setWorldRotation sees
    // the new parent. With world and local rotation 90 and a new parent at 30, the world value
    // becomes 120 and the local one 90 + (90 - 120) = 60. The other way round, the kept 90 would
    // give no correction. Local scale is left alone.
    transform_.setWorldPosition(world);
    transform_.setWorldRotation(rotation);
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    if (Runtime::exists()) Runtime::current().hierarchyChanged();
    component->object_ = this;
    // Taken before the move empties the pointer; the component itself stays put when the vector
    // grows.
    Component& c = *component;
    components_.push_back(std::move(component));
    forgetLookups();  // an answer "none" may be wrong now
    const bool building = Runtime::exists() && Runtime::current().building();
    if (!building && activeInHierarchy()) {
        c.live_ = true;
        c.created_ = true;
        c.onCreate();
    }
}

void SceneObject::keepAlive() {
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    root->keptAlive_ = true;
}

void SceneObject::destroy() {
    if (destroyed_) return;
    if (Runtime::exists()) Runtime::current().hierarchyChanged();
    // Runs before the flags change, so onDisable still sees the object as active and not
    // destroyed.
    if (activeInHierarchy()) disableLive();
    destroyed_ = true;
    refreshHierarchy();
    scene_->destroyedPending_ = true;
    stopRoutines();
}

void SceneObject::setSceneTree(Scene* scene) {
    // Each object holds its own scene pointer, so the whole subtree has to be told.
    scene_ = scene;
    for (auto& c : children_) c->setSceneTree(scene);
}

void SceneObject::stopRoutines() {
    if (!Runtime::exists()) return;
    for (auto& c : components_) Runtime::current().routines().stopAllOf(c.get());
    for (auto& ch : children_) ch->stopRoutines();
}

namespace {

void copyInto(const SceneObject& from, SceneObject& to) {
    to.setTag(from.tag());
    to.transform().setLocalPosition(from.transform().localPosition());
    to.transform().setLocalRotation(from.transform().localRotation());
    to.transform().setLocalScale(from.transform().localScale());
    for (const auto& c : from.components()) {
        // A null clone means the component cannot be copied. The target is inactive here, so
        // attaching does not call onCreate.
        if (auto copy = c->clone()) {
            to.addComponent(std::move(copy));
        } else {
            Log::warning("A component of " + from.name() + " cannot be copied and was left out");
        }
    }
    for (const auto& ch : from.children()) {
        SceneObject& child = to.createChild(ch->name());
        child.setActive(ch->activeSelf());
        copyInto(*ch, child);
    }
}

}  // namespace

SceneObject& instantiate(const SceneObject& original, SceneObject* parent) {
    Scene& scene = parent ? parent->scene() : Runtime::current().scene();
    // Built inactive, so that creation calls run once the whole copy exists.
    SceneObject& copy = scene.createObject(original.name(), parent);
    // Set directly, not through setActive, so no activation calls run on the empty copy.
    copy.active_ = false;
    copy.refreshHierarchy();
    copyInto(original, copy);
    // Starts the copied components if the copy is now live. If the original was switched off this
    // does nothing, and they wait until the copy is turned on.
    copy.setActive(original.activeSelf());
    return copy;
}

}  // namespace mw

/*
 * Owns trees of objects: the scene holds the roots and templates, and each parent holds its
 * children. Searches and visits walk the roots depth first. Removal takes two steps: destroying an
 * object marks it and raises destroyedPending_, and a later removeDestroyed sweeps the tree and
 * frees it.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/scene/runtime.h"

namespace mw {

Scene::~Scene() {
    // Newest roots first, so later objects (which may refer to earlier ones) go first.
    while (!roots_.empty()) roots_.pop_back();
    templates_.clear();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    if (Runtime::exists()) Runtime::current().hierarchyChanged();
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *obj;
    if (parent) {
        // The parent's scene counts, not the one called, and parent_ must be set before
        // refreshHierarchy, which reads the parent's state.
        obj->scene_ = parent->scene_;
        obj->parent_ = parent;
        obj->refreshHierarchy();
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
    }
    return ref;
}

SceneObject& Scene::createTemplate(std::string name) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    // The flag keeps the whole template out of the live hierarchy, so components attached to it
    // are not created; being outside roots_, it is not found by name either.
    obj->template_ = true;
    obj->refreshHierarchy();
    SceneObject& ref = *obj;
    templates_.push_back(std::move(obj));
    return ref;
}

namespace {

SceneObject* findIn(const std::vector<std::unique_ptr<SceneObject>>& list, std::string_view name,
                    bool activeOnly) {
    for (const auto& o : list) {
        if (o->destroyed()) continue;
        // Checking the object's own flag is enough, because an inactive ancestor has already ended
        // the descent.
        if (activeOnly && !o->activeSelf()) continue;
        if (o->name() == name) return o.get();
        if (SceneObject* d = findIn(o->children(), name, activeOnly)) return d;
    }
    return nullptr;
}

void visitAll(const std::vector<std::unique_ptr<SceneObject>>& list,
              const std::function<void(SceneObject&)>& f) {
    // Indexed, with the size read again each turn, so the visitor may append to the list being
    // walked.
    for (std::size_t i = 0; i < list.size(); ++i) {
        f(*list[i]);
        visitAll(list[i]->children(), f);
    }
}

}  // namespace

SceneObject* Scene::find(std::string_view name) const {
    return findIn(roots_, name, false);
}
SceneObject* Scene::findActive(std::string_view name) const {
    return findIn(roots_, name, true);
}

void Scene::forEachObject(const std::function<void(SceneObject&)>& visit) const {
    visitAll(roots_, visit);
}

std::unique_ptr<SceneObject> Scene::takeRoot(SceneObject& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &root; });
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

void Scene::adoptRoot(std::unique_ptr<SceneObject> root) {
    if (Runtime::exists()) Runtime::current().hierarchyChanged();
    // The mark was noted in the scene the root came from; noting it here lets this scene's sweep
    // find it.
    if (root->destroyed_) destroyedPending_ = true;
    root->setSceneTree(this);
    roots_.push_back(std::move(root));
}

bool Scene::removeDestroyed() {
    // Destroyed objects anywhere in the hierarchy are erased; their components go with them.
    if (!destroyedPending_) return false;
    // Lowered before the sweep, so an object destroyed by a destructor during it raises the flag
    // again for the next call.
    destroyedPending_ = false;
    bool removed = false;
    std::function<void(std::vector<std::unique_ptr<SceneObject>>&)> sweep =
        [&](std::vector<std::unique_ptr<SceneObject>>& list) {
            for (std::size_t i = 0; i < list.size();) {
                if (list[i]->destroyed()) {
                    removed = true;
                    // Taken out of the list before it is freed, so its destructors see a list
                    // without it. The index stays put: with B destroyed in A, B, C, C moves to 1
                    // and is looked at next.
                    auto doomed = std::move(list[i]);
                    list.erase(list.begin() + static_cast<long>(i));
                    doomed.reset();
                } else {
                    sweep(list[i]->children_);
                    ++i;
                }
            }
        };
    sweep(roots_);
    return removed;
}

}  // namespace mw

#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace mw {

class Scene;

// A thing in a scene: a name, a tag, an active flag, a place in the hierarchy, a transform and
// the components that give it behaviour. Objects own their children and their components.
class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return active_; }
    // Kept up to date on every change of an active flag, a destroy or a move in the hierarchy,
    // so asking costs nothing: the runtime asks for every component every frame.
    bool activeInHierarchy() const { return inHierarchy_; }
    // Turning an object off calls onDisable on the components that were live; turning it on
    // creates components that never were.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Vec3 worldPosition() const { return transform_.worldPosition(); }
    void setWorldPosition(Vec3 p) { transform_.setWorldPosition(p); }
    Vec3 localPosition() const { return transform_.localPosition(); }
    void setLocalPosition(Vec3 p) { transform_.setLocalPosition(p); }

    // Hierarchy. A missing child (bad index, unknown name) gives nullptr.
    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;
    SceneObject* findChild(std::string_view name) const;       // direct children
    SceneObject* findDescendant(std::string_view name) const;  // depth first, this object excluded
    SceneObject& createChild(std::string name);
    // Moves this object under another parent (nullptr: a root of its scene), keeping its world place.
    void setParent(SceneObject* parent);
    int siblingIndex() const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    // The first component that is a T (a derived one too). The answer, found or not, is kept
    // until a component is attached: the runtime's components ask for the same few kinds of
    // their neighbours every frame, and a search casts every component on the object.
    template <class T>
    T* getComponent() const {
        const void* key = &lookupKey<T>;
        for (const KeptLookup& k : lookups_)
            if (k.key == key) return static_cast<T*>(k.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        keepLookup(key, found);
        return found;
    }
    template <class T>
    T* getComponentInChildren() const {  // this object first, then descendants depth first
        if (auto* t = getComponent<T>()) return t;
        for (const auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (auto* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    // Attaches a component made elsewhere (a copy from a template).
    Component& addComponent(std::unique_ptr<Component> component) {
        Component& ref = *component;
        attach(std::move(component));
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

    Scene& scene() const { return *scene_; }

    // Marks the object (a root) to survive scene loads.
    void keepAlive();
    bool keptAlive() const { return keptAlive_; }

    // Destruction happens at the end of the frame; until then the object is inactive to the game.
    void destroy();
    bool destroyed() const { return destroyed_; }

    // Templates sit outside the hierarchy: never live, never drawn, only copied.
    bool isTemplate() const;

private:
    // One variable a component type, whose address tells the types apart.
    template <class T>
    static constexpr char lookupKey = 0;
    struct KeptLookup {
        const void* key = nullptr;
        Component* found = nullptr;
    };
    void keepLookup(const void* key, Component* found) const;
    void forgetLookups() const;

    friend class Scene;
    friend class Runtime;
    friend SceneObject& instantiate(const SceneObject& original, SceneObject* parent);
    void attach(std::unique_ptr<Component> component);
    void notifyActivation(bool wasActive);
    void createPending();
    void disableLive();
    void stopRoutines();
    void setSceneTree(Scene* scene);
    // Works out inHierarchy_ again for this object and everything under it.
    void refreshHierarchy();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool keptAlive_ = false;
    bool destroyed_ = false;
    bool template_ = false;
    bool inHierarchy_ = true;  // active, not destroyed, not a template, and so is every parent
    SceneObject* parent_ = nullptr;
    Transform transform_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::array<KeptLookup, 4> lookups_{};
    mutable std::uint8_t nextLookup_ = 0;  // the slot the next kept answer takes, in turn
    bool keepsLookups_ = true;             // off while the components are being destroyed
};

// A singleton of the runtime: the first instance keeps its object alive across scene loads; a
// later copy destroys its own object at creation. Returns whether `self` is the one.
template <class T>
bool claimSingleton(T*& instance, T& self) {
    if (instance && instance != &self) {
        self.object().destroy();
        return false;
    }
    instance = &self;
    self.object().keepAlive();
    return true;
}

// A deep copy of a template object (with copies of its components) under `parent`, made in the
// current scene. Components that cannot be copied are left out with a warning.
SceneObject& instantiate(const SceneObject& original, SceneObject* parent);

}  // namespace mw

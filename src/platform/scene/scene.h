#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene_object.h"

namespace mw {

class Camera;

// The objects of one loaded scene (or of the kept-alive set). Roots are kept in order; the
// hierarchy order is the order of drawing and of frame calls.
class Scene {
public:
    explicit Scene(int number) : number_(number) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int number() const { return number_; }

    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // A template: kept by the scene for copying, outside the hierarchy.
    SceneObject& createTemplate(std::string name);

    // The first object of that name, depth first over the roots, active or not; nullptr if none.
    SceneObject* find(std::string_view name) const;
    // The first object of that name that is active in the hierarchy.
    SceneObject* findActive(std::string_view name) const;
    // Every object, depth first, in hierarchy order.
    void forEachObject(const std::function<void(SceneObject&)>& visit) const;

    Camera* mainCamera() const { return mainCamera_; }
    void setMainCamera(Camera* camera) { mainCamera_ = camera; }

private:
    friend class SceneObject;
    friend class Runtime;
    std::unique_ptr<SceneObject> takeRoot(SceneObject& root);
    void adoptRoot(std::unique_ptr<SceneObject> root);
    // Erases the objects destroyed since the last call; true when there were any.
    bool removeDestroyed();

    int number_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::unique_ptr<SceneObject>> templates_;
    Camera* mainCamera_ = nullptr;
    bool destroyedPending_ = false;  // an object was destroyed: the end of the frame sweeps
};

}  // namespace mw

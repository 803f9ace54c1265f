#include "platform/ui/pointer_events.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/image.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_rect.h"

namespace mw {
namespace {

struct CanvasEntry {
    SceneObject* object;
    int order;
};

// The roots that carry an OverlayCanvas, as the renderer draws them.
void collectCanvases(const std::vector<std::unique_ptr<SceneObject>>& roots, std::vector<CanvasEntry>& out) {
    for (const auto& o : roots)
        if (auto* canvas = o->getComponent<OverlayCanvas>()) out.push_back({o.get(), canvas->order});
}

bool catchesPointer(const SceneObject& o) {
    if (o.getComponent<Button>() || o.getComponent<Toggle>() || o.getComponent<ScrollView>()) return true;
    const auto* image = o.getComponent<Image>();
    return image && image->raycastTarget;
}

bool inside(const SceneObject& o, Vec3 world) {
    const auto size = elementSize(o);
    return size && elementContains(o, *size, world);
}

// Walks one canvas in drawing order; the last element hit is the topmost. `clip` is the
// nearest scroll view above, outside whose rectangle nothing of its content is hit.
void findTopmost(SceneObject& o, const SceneObject* clip, Vec3 world, SceneObject*& top) {
    if (!o.activeSelf() || o.destroyed()) return;
    const bool clipped = clip && !inside(*clip, world);
    if (!clipped && catchesPointer(o) && inside(o, world)) top = &o;
    const SceneObject* childClip = o.getComponent<ScrollView>() ? &o : clip;
    for (const auto& child : o.children()) findTopmost(*child, childClip, world, top);
}

template <class T>
T* nearestUp(SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

SceneObject* pressableUp(SceneObject* o) {
    for (; o; o = o->parent())
        if (o->getComponent<Button>() || o->getComponent<Toggle>()) return o;
    return nullptr;
}

bool interactable(const SceneObject& o) {
    if (auto* b = o.getComponent<Button>()) return b->interactable;
    if (auto* t = o.getComponent<Toggle>()) return t->interactable;
    return false;
}

bool isPressed(const SceneObject& o) {
    if (auto* b = o.getComponent<Button>()) return b->pressed;
    if (auto* t = o.getComponent<Toggle>()) return t->pressed;
    return false;
}

void setPressed(SceneObject& o, bool pressed) {
    if (auto* b = o.getComponent<Button>()) b->pressed = pressed;
    if (auto* t = o.getComponent<Toggle>()) t->pressed = pressed;
}

// Every element lets go, active or not, so that no press outlives its release.
void releaseAll(Runtime& runtime) {
    const auto visit = [](SceneObject& o) { setPressed(o, false); };
    runtime.keptAlive().forEachObject(visit);
    runtime.scene().forEachObject(visit);
}

}  // namespace

SceneObject* topmostAt(Runtime& runtime, Vec2 canvasPoint) {
    // Main thread only; the list keeps its storage between presses.
    static std::vector<CanvasEntry> canvases;
    canvases.clear();
    collectCanvases(runtime.keptAlive().roots(), canvases);
    collectCanvases(runtime.scene().roots(), canvases);
    // A stable insertion sort by order: a handful of canvases, and no scratch buffer to allocate.
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases[j].order < canvases[j - 1].order; --j)
            std::swap(canvases[j], canvases[j - 1]);
    SceneObject* top = nullptr;
    for (const CanvasEntry& c : canvases)
        findTopmost(*c.object, nullptr, canvasToWorld(c.object, canvasPoint), top);
    return top;
}

SceneObject* pressTargetAt(Runtime& runtime, Vec2 canvasPoint) {
    return pressableUp(topmostAt(runtime, canvasPoint));
}

void dispatchPointerEvents(Runtime& runtime) {
    const Input& input = runtime.input();
    if (!input.rawPressBegan() && !input.rawPressEnded()) return;
    const Vec2 point = pointerInCanvas(input);
    SceneObject* top = topmostAt(runtime, point);
    SceneObject* target = pressableUp(top);

    if (input.rawPressBegan()) {
        // Whatever catches the press keeps it from the game under the interface.
        runtime.input().setPressTaken(top != nullptr);
        releaseAll(runtime);
        if (target && interactable(*target)) setPressed(*target, true);
        if (auto* scroll = nearestUp<ScrollView>(top)) scroll->beginDrag(point);
    }
    if (input.rawPressEnded()) {
        bool clicks = target && isPressed(*target);
        if (clicks)
            if (auto* scroll = nearestUp<ScrollView>(target)) clicks = !scroll->pressTravelled(point);
        releaseAll(runtime);
        // The click comes last: its listeners may change or unload the scene.
        if (clicks) clickObject(*target);
    }
}

bool clickObject(SceneObject& object) {
    if (auto* b = object.getComponent<Button>()) return b->click();
    if (auto* t = object.getComponent<Toggle>()) return t->click();
    return false;
}

bool clickByName(Runtime& runtime, std::string_view name) {
    SceneObject* o = runtime.findActive(name);
    return o && clickObject(*o);
}

std::optional<Vec2> screenPointOf(Runtime& runtime, const SceneObject& object) {
    const Input& input = runtime.input();
    const float w = static_cast<float>(input.screenWidth());
    const float h = static_cast<float>(input.screenHeight());
    if (auto* canvas = object.getComponentInParent<OverlayCanvas>()) {
        const Vec3 p = canvas->object().transform().worldToLocal(object.worldPosition());
        return Vec2{p.x * w / OverlayCanvas::kWidth, p.y * h / OverlayCanvas::kHeight};
    }
    if (const Camera* camera = runtime.scene().mainCamera())
        return camera->worldToScreen(object.worldPosition());
    return std::nullopt;
}

}  // namespace mw

#include "platform/ui/highlight.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/ui_rect.h"

namespace mw {
namespace {

bool pressable(const SceneObject& o) {
    if (const auto* b = o.getComponent<Button>()) return b->interactable;
    if (const auto* t = o.getComponent<Toggle>()) return t->interactable;
    return false;
}

void collect(SceneObject& o, std::vector<SceneObject*>& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    if (pressable(o)) out.push_back(&o);
    for (const auto& child : o.children()) collect(*child, out);
}

// The canvas point of the object's centre: where a press would land on it.
std::optional<Vec2> canvasPointOf(Runtime& runtime, const SceneObject& o) {
    const auto screen = screenPointOf(runtime, o);
    if (!screen) return std::nullopt;
    const Input& in = runtime.input();
    if (in.screenWidth() <= 0 || in.screenHeight() <= 0) return std::nullopt;
    return Vec2{screen->x * OverlayCanvas::kWidth / static_cast<float>(in.screenWidth()),
                screen->y * OverlayCanvas::kHeight / static_cast<float>(in.screenHeight())};
}

const Button* buttonOf(const SceneObject* o) {
    return o ? o->getComponent<Button>() : nullptr;
}

// A button its scroll view has slid out of sight (a skin far along the carousel): reachable,
// since the highlight brings it into view, as long as nothing covers the view itself.
bool scrolledOut(Runtime& runtime, const SceneObject& o, Vec2 at) {
    const auto* view = o.getComponentInParent<ScrollView>();
    const auto* rect = view ? view->object().getComponent<UiRect>() : nullptr;
    if (!rect) return false;
    const auto middle = canvasPointOf(runtime, view->object());
    if (!middle || std::fabs(at.x - middle->x) <= rect->size.x * 0.5f) return false;
    for (const SceneObject* t = topmostAt(runtime, *middle); t; t = t->parent())
        if (t == &view->object()) return true;
    return false;
}

// Only what a press at its centre would reach: a card over the screen hides what is under it.
bool reachable(Runtime& runtime, SceneObject& o) {
    const auto p = canvasPointOf(runtime, o);
    return p && (pressTargetAt(runtime, *p) == &o || scrolledOut(runtime, o, *p));
}

}  // namespace

void Highlight::collectPressable(Runtime& runtime) {
    candidates_.clear();
    for (const Scene* scene : {&runtime.keptAlive(), &runtime.scene()})
        for (const auto& root : scene->roots())
            if (root->getComponent<OverlayCanvas>()) collect(*root, candidates_);
}

void Highlight::gather(Runtime& runtime) {
    collectPressable(runtime);
    std::erase_if(candidates_, [&runtime](SceneObject* o) { return !reachable(runtime, *o); });
    // Reading order; buttons within a band of height count as one row.
    constexpr float kRow = 60;
    std::stable_sort(candidates_.begin(), candidates_.end(), [&runtime](SceneObject* a, SceneObject* b) {
        const Vec2 pa = screenPointOf(runtime, *a).value_or(Vec2{});
        const Vec2 pb = screenPointOf(runtime, *b).value_or(Vec2{});
        const float ra = std::floor(-pa.y / kRow), rb = std::floor(-pb.y / kRow);
        return ra != rb ? ra < rb : pa.x < pb.x;
    });
}

bool Highlight::keepIdle(Runtime& runtime, bool landFirst) {
    // The buttons are walked (cheap), but a press is tried only at the highlighted one, or at the
    // few a card asks to be highlighted first: not at every button of the screen every frame.
    collectPressable(runtime);
    if (current_) {
        // Looked up among the live buttons before it is touched: it may have gone with its card.
        if (std::find(candidates_.begin(), candidates_.end(), current_) != candidates_.end() &&
            reachable(runtime, *current_))
            return true;
        current_ = nullptr;
    }
    if (!landFirst) return true;
    std::erase_if(candidates_, [&runtime](SceneObject* o) {
        const Button* b = buttonOf(o);
        return !b || !b->highlightFirst || !reachable(runtime, *o);
    });
    if (candidates_.empty()) return true;
    // Where a card marks a button to land on, the whole order decides which comes first.
    gather(runtime);
    return false;
}

void Highlight::dispatch(Runtime& runtime) {
    Input& input = runtime.input();
    // A run begins: the keys steer, and Enter and the controller's A tap again.
    if (input.arrowsSteer() && !arrowsSteered_) current_ = nullptr;
    arrowsSteered_ = input.arrowsSteer();

    const int step = input.highlightStep();
    const bool looking =
        current_ || step != 0 || input.confirmBegan() || input.backPressed() || !input.arrowsSteer();
    if (!looking) return;
    // Nothing asked of the highlight this frame: it only has to stay valid (or land on a card's
    // first button); the full, ordered list is made when a key moves or presses it.
    const bool idle = step == 0 && !input.confirmBegan() && !input.backPressed();
    if (idle && keepIdle(runtime, !input.arrowsSteer())) return;
    if (!idle) gather(runtime);

    auto at = std::find(candidates_.begin(), candidates_.end(), current_);
    if (at == candidates_.end()) {
        current_ = nullptr;
        if (!input.arrowsSteer()) {
            auto first = std::find_if(candidates_.begin(), candidates_.end(), [](SceneObject* o) {
                const Button* b = buttonOf(o);
                return b && b->highlightFirst;
            });
            if (first != candidates_.end()) current_ = *first;
        }
    }
    if (step != 0 && !candidates_.empty()) {
        at = std::find(candidates_.begin(), candidates_.end(), current_);
        const auto n = static_cast<std::ptrdiff_t>(candidates_.size());
        std::ptrdiff_t i = at == candidates_.end() ? (step > 0 ? -1 : n) : at - candidates_.begin();
        i = ((i + step) % n + n) % n;
        current_ = candidates_[static_cast<std::size_t>(i)];
        // Landing inside a scroll view brings the button to its middle, where a press reaches it.
        if (auto* view = current_->getComponentInParent<ScrollView>()) view->bringToMiddle(*current_);
    }
    if (input.backPressed()) {
        auto back = std::find_if(candidates_.begin(), candidates_.end(), [](SceneObject* o) {
            const Button* b = buttonOf(o);
            return b && b->pressedByBack;
        });
        if (back != candidates_.end()) {
            input.consumeBack();
            clickObject(**back);
            return;  // the click may have changed the screen: the highlight is checked next frame
        }
    }
    if (current_ && input.confirmBegan()) {
        input.takeConfirm();
        clickObject(*current_);
    }
}

}  // namespace mw

#include "platform/ui/button.h"

#include <algorithm>

#include "platform/scene/scene_object.h"

namespace mw {

bool Button::click() {
    if (!interactable || !object().activeInHierarchy()) return false;
    // A listener may load a scene or change the listeners: call a copy, and touch nothing after.
    const auto listeners = onClick;
    for (const auto& listener : listeners)
        if (listener) listener();
    return true;
}

void Toggle::setIsOn(bool on) {
    if (on == on_) return;
    on_ = on;
    showState();
    // A copy, so that listeners may add or remove listeners; one removed by an earlier listener
    // of this change is not called.
    const auto listeners = listeners_;
    for (const auto& [id, listener] : listeners) {
        const bool stillThere = std::any_of(listeners_.begin(), listeners_.end(),
                                            [id = id](const auto& entry) { return entry.first == id; });
        if (stillThere && listener) listener(on);
    }
}

void Toggle::setIsOnWithoutNotify(bool on) {
    on_ = on;
    showState();
}

int Toggle::addListener(std::function<void(bool)> listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Toggle::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Toggle::removeAllListeners() {
    listeners_.clear();
}

bool Toggle::click() {
    if (!interactable || !object().activeInHierarchy()) return false;
    setIsOn(!on_);
    return true;
}

void Toggle::showState() {
    if (SceneObject* onLook = object().findChild("on")) onLook->setActive(on_);
    if (SceneObject* offLook = object().findChild("off")) offLook->setActive(!on_);
}

void Toggle::onFrame() {
    showState();
}

}  // namespace mw

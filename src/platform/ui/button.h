#pragma once
#include <functional>
#include <vector>

#include "platform/scene/component.h"

namespace mw {

// A pressable element over the object's UiRect. A press that begins and ends on it clicks it
// (when interactable and active); `click()` does what a player's press does.
class Button : public Component {
public:
    bool interactable = true;
    std::vector<std::function<void()>> onClick;
    // Returns false when the button did nothing (not interactable, or its object not active).
    bool click();
    // The pressed look: shrinks a little while held.
    bool pressed = false;
    // For keys and the controller: the button the highlight lands on when its card shows, and
    // the one the back key presses while it can be reached.
    bool highlightFirst = false;
    bool pressedByBack = false;
};

// An on/off switch. Setting the state by `setIsOn` calls the value-changed listeners when the
// state changes; `setIsOnWithoutNotify` does not. A click flips it.
class Toggle : public Component {
public:
    bool interactable = true;
    bool isOn() const { return on_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    // Listeners are kept with an id so that they can be removed again.
    int addListener(std::function<void(bool)> listener);
    void removeListener(int id);
    void removeAllListeners();
    bool click();
    // Shown while on / off: the object's children named "on" and "off", when present, are
    // activated to match by the component itself.
    void onFrame() override;
    // Held by a press that began on it (set by the pointer events).
    bool pressed = false;

private:
    void showState();
    bool on_ = false;
    int nextId_ = 1;
    std::vector<std::pair<int, std::function<void(bool)>>> listeners_;
};

}  // namespace mw

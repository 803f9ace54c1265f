#pragma once
#include <vector>

#include "platform/ui/sprite.h"

namespace mw {

class Runtime;
class SceneObject;

// The highlighted button, for players on a keyboard or a game controller: Tab, Left/Right (while
// they do not steer), the D-pad or the stick move it among the buttons and toggles a press could
// reach now, in reading order (top to bottom, then left to right); Enter or the controller's A
// presses it. When no button is highlighted and a card shows a button marked `highlightFirst`,
// the highlight lands there. The back key presses a reachable button marked `pressedByBack`.
class Highlight {
public:
    // Drawn around the highlighted button by the renderer (the game's art).
    SpriteRef ring;

    // The highlighted object, or nothing. Checked every frame: it is always live and reachable.
    SceneObject* current() const { return current_; }
    void set(SceneObject* object) { current_ = object; }
    void clear() { current_ = nullptr; }

    // Once a frame, after the input is latched and before the components' frame.
    void dispatch(Runtime& runtime);

private:
    void collectPressable(Runtime& runtime);  // every live button and toggle, reachable or not
    void gather(Runtime& runtime);            // the reachable ones, in reading order
    // A frame that asks nothing of the highlight: it stays where it is if still reachable, else
    // goes; true when that settles it, false when a card's first button must be looked for in the
    // gathered list.
    bool keepIdle(Runtime& runtime, bool landFirst);

    SceneObject* current_ = nullptr;
    bool arrowsSteered_ = false;
    std::vector<SceneObject*> candidates_;  // reachable buttons and toggles, in reading order
};

}  // namespace mw

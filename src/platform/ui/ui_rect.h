#pragma once
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace mw {

// The size of an interface or world element in its object's local units, centred on the
// object's position. Images, texts and buttons take their size from it.
class UiRect : public CopyableComponent<UiRect> {
public:
    UiRect() = default;
    explicit UiRect(Vec2 s) : size(s) {}
    Vec2 size{100, 100};
};

// Marks the root of the interface overlay: its children are laid out in canvas units
// (1080 x 1920, origin at the bottom-left corner) and drawn over the world, scaled to the window.
class OverlayCanvas : public Component {
public:
    static constexpr float kWidth = 1080;
    static constexpr float kHeight = 1920;
    int order = 0;  // canvases with a higher order draw over lower ones
    // Its bottom edge sits on the screen's bottom edge rather than on the game's letterboxed
    // screen, as a phone's banner does on a screen taller than the game's.
    bool onScreenBottom = false;
};

}  // namespace mw

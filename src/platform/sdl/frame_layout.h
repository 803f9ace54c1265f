#pragma once
#include <vector>

namespace mw {
class SceneObject;
}

namespace mw::sdl {

// Where one frame put its texts, buttons and pictures, in output pixels (x right, y down), kept
// only when asked for: what the layout checks read. Every entry has its place in the drawing
// order, so what covers what can be told.
struct LayoutRect {
    float x = 0, y = 0, w = 0, h = 0;  // left, top, width, height
    float right() const { return x + w; }
    float bottom() const { return y + h; }
};

struct DrawnText {
    const SceneObject* object = nullptr;
    LayoutRect box;      // the label's UiRect (empty when it has none)
    LayoutRect picture;  // what was drawn of it
    bool cut = false;    // even its smallest size did not hold it: shown cut behind an ellipsis
    int order = 0;
};

struct DrawnBox {
    const SceneObject* object = nullptr;
    LayoutRect box;
    float alpha = 1;  // for pictures: how much of what is under them shows through (1: nothing)
    int order = 0;
};

struct FrameLayout {
    std::vector<DrawnText> texts;
    std::vector<DrawnBox> buttons;   // buttons and toggles that can be pressed
    std::vector<DrawnBox> pictures;  // images
    int drawn = 0;
    void clear() {
        texts.clear();
        buttons.clear();
        pictures.clear();
        drawn = 0;
    }
};

}  // namespace mw::sdl

#pragma once
#include "platform/scene/component.h"

namespace mw {

// A card that fits its contents: lays its active children out from its top edge down, each as
// tall as its UiRect, `spacing` apart, and makes its own UiRect just tall enough for them with
// `padding` above and below. Its top edge stays where the scene data put it, so a card with a
// picture on the same object closes up from the bottom when a row is hidden. Children without a
// UiRect keep their place (a badge pinned to a corner).
class VerticalStack : public CopyableComponent<VerticalStack> {
public:
    float spacing = 0;
    float padding = 0;

    void onFirstFrame() override { layout(); }
    void onFrame() override { layout(); }
    // Lays the rows out now (scene data calls it once built, so the first frame shown is right).
    void layout();

private:
    bool topKnown_ = false;
    float top_ = 0;  // the top edge, in the parent's units
};

}  // namespace mw

#pragma once
#include <string>

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace mw {

// A text label, drawn inside the object's UiRect (its box) with the system font. A text too wide
// or too tall for its box is drawn smaller, down to `minFontSize`, and what still does not fit is
// cut behind an ellipsis. A label without a UiRect has no box and is drawn at its size.
class Text : public CopyableComponent<Text> {
public:
    enum class Align { Left, Center, Right };
    Text() = default;
    explicit Text(std::string t, float size = 60, Color c = {})
        : text(std::move(t)), fontSize(size), color(c) {}
    std::string text;
    float fontSize = 60;  // in local units (canvas units on the overlay)
    Color color{};
    Align align = Align::Center;
    bool bold = true;
    bool outline = true;  // a dark outline so it reads on any sky
    Color outlineColor{0.1f, 0.1f, 0.2f, 0.85f};
    bool wrap = false;      // a sentence: breaks between words to stay within the box's width
    float minFontSize = 0;  // the smallest size it shrinks to; 0 is half of fontSize
};

}  // namespace mw

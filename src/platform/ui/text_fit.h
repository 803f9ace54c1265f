#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// How wide and tall a label's picture is at a pixel size, as the text renderer will draw it
// (outline included). The fitting below asks it; the renderer answers with the real font.
class TextMeasure {
public:
    virtual ~TextMeasure() = default;
    virtual int lineWidth(std::string_view line, int pixelSize) = 0;
    virtual int height(int lines, int pixelSize) = 0;
};

// A label as it is shown in its box: the pixel size it is drawn at and its lines (joined by
// '\n'), cut with an ellipsis when even the smallest size does not hold it.
struct FittedText {
    int pixelSize = 0;
    std::string lines;
    bool cut = false;
};

// The lines of a text as written: a "\r\n" or '\n' breaks the line.
std::vector<std::string_view> textLines(std::string_view text);

// Fits `text` into a box of `boxWidth` x `boxHeight` pixels: at `maxPixels` when it fits there,
// else at the largest size down to `minPixels` that fits, else at `minPixels` with what does not
// fit cut off behind an ellipsis. A "\r\n" or '\n' always breaks the line; with `wrap` the text
// also breaks between words to stay within the box's width.
FittedText fitText(std::string_view text, int maxPixels, int minPixels, int boxWidth, int boxHeight,
                   bool wrap, TextMeasure& measure);

}  // namespace mw

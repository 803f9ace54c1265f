#include "platform/ui/text_fit.h"

#include <algorithm>
#include <vector>

namespace mw {
namespace {

constexpr std::string_view kEllipsis = "\u2026";

struct Layout {
    std::vector<std::string> lines;
    bool fits = false;
};

// Breaks a paragraph between words so each line stays within `width` (a word wider than that
// keeps a line of its own). A last word is not left alone on its line when the line before can
// give it company.
void wrapInto(std::vector<std::string>& lines, std::string_view paragraph, int width, int pixels,
              TextMeasure& measure) {
    const std::size_t first = lines.size();
    std::string line;
    std::size_t pos = 0;
    while (pos <= paragraph.size()) {
        const std::size_t space = std::min(paragraph.find(' ', pos), paragraph.size());
        const std::string_view word = paragraph.substr(pos, space - pos);
        pos = space + 1;
        if (word.empty()) continue;  // runs of spaces
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        if (!line.empty() && measure.lineWidth(candidate, pixels) > width) {
            lines.push_back(std::move(line));
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
    }
    lines.push_back(std::move(line));
    if (lines.size() - first < 2) return;
    std::string& last = lines.back();
    std::string& before = lines[lines.size() - 2];
    const std::size_t cut = before.rfind(' ');
    if (last.find(' ') != std::string::npos || cut == std::string::npos) return;
    std::string joinedLast = before.substr(cut + 1) + " " + last;
    if (measure.lineWidth(joinedLast, pixels) > width) return;
    last = std::move(joinedLast);
    before.resize(cut);
}

Layout layoutAt(const std::vector<std::string_view>& paragraphs, int pixels, int boxWidth, int boxHeight,
                bool wrap, TextMeasure& measure) {
    Layout l;
    for (std::string_view p : paragraphs) {
        if (wrap) {
            wrapInto(l.lines, p, boxWidth, pixels, measure);
        } else {
            l.lines.emplace_back(p);
        }
    }
    l.fits = measure.height(static_cast<int>(l.lines.size()), pixels) <= boxHeight;
    for (std::size_t i = 0; l.fits && i < l.lines.size(); ++i)
        l.fits = measure.lineWidth(l.lines[i], pixels) <= boxWidth;
    return l;
}

// Drops the last letter (a whole UTF-8 sequence), and the spaces it leaves at the end.
void dropLastLetter(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xc0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

// The line shortened until it and the ellipsis fit the width (the ellipsis alone at worst).
std::string withEllipsis(std::string line, int width, int pixels, TextMeasure& measure) {
    while (!line.empty() && measure.lineWidth(line + std::string(kEllipsis), pixels) > width)
        dropLastLetter(line);
    return line + std::string(kEllipsis);
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += '\n';
        out += lines[i];
    }
    return out;
}

}  // namespace

std::vector<std::string_view> textLines(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        out.push_back(line);
        start = end + 1;
    }
    return out;
}

FittedText fitText(std::string_view text, int maxPixels, int minPixels, int boxWidth, int boxHeight,
                   bool wrap, TextMeasure& measure) {
    maxPixels = std::max(1, maxPixels);
    minPixels = std::clamp(minPixels, 1, maxPixels);
    const std::vector<std::string_view> paragraphs = textLines(text);

    Layout best = layoutAt(paragraphs, maxPixels, boxWidth, boxHeight, wrap, measure);
    if (best.fits) return {maxPixels, joined(best.lines), false};

    // The largest size that fits; sizes below one that fits are taken to fit too.
    int lo = minPixels, hi = maxPixels - 1, found = 0;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        Layout l = layoutAt(paragraphs, mid, boxWidth, boxHeight, wrap, measure);
        if (l.fits) {
            found = mid;
            best = std::move(l);
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (found) return {found, joined(best.lines), false};

    // Even the smallest size does not hold it: keep the lines that fit, and cut what overflows.
    Layout l = layoutAt(paragraphs, minPixels, boxWidth, boxHeight, wrap, measure);
    std::size_t keep = l.lines.size();
    while (keep > 1 && measure.height(static_cast<int>(keep), minPixels) > boxHeight) --keep;
    const bool dropped = keep < l.lines.size();
    l.lines.resize(keep);
    for (std::size_t i = 0; i < keep; ++i) {
        const bool last = i + 1 == keep;
        if ((last && dropped) || measure.lineWidth(l.lines[i], minPixels) > boxWidth)
            l.lines[i] = withEllipsis(l.lines[i], boxWidth, minPixels, measure);
    }
    return {minPixels, joined(l.lines), true};
}

}  // namespace mw

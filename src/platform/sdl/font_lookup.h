#pragma once
#include <string>

namespace mw::sdl {

// A font file on this system, as fontconfig names it (a collection file holds several faces).
struct FontFace {
    std::string path;
    int index = 0;
    bool heavy = false;  // the face itself is bold (otherwise bold text is emboldened by the renderer)
    bool found() const { return !path.empty(); }
};

struct FontFiles {
    FontFace regular;
    FontFace bold;  // the regular face when the system has no bold one
};

// Asks fontconfig for a scalable sans-serif face, regular and bold, that covers the accented
// letters of the game's texts. DejaVu Sans is preferred when it is installed. Logs a warning and
// returns empty faces when there is no usable font.
FontFiles findSystemFonts();
// Starts the same lookup on a helper thread (fontconfig reads its whole configuration, a few
// milliseconds), so it runs while the window opens; the next findSystemFonts() takes its answer.
void findSystemFontsAhead();

// Either face found stands in for the other one. Logs the faces the texts are drawn with, or
// `noneFound` as a warning when there is neither.
FontFiles completeFontFiles(FontFiles files, const std::string& noneFound);

}  // namespace mw::sdl

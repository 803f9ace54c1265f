#pragma once
#include <string>

#include "platform/sdl/sdl_handles.h"
#include "platform/ui/sprite.h"

namespace mw::sdl {

// A copy of a rendered frame, read back from the renderer before it is presented (what is on
// the back buffer after presenting is not to be trusted). The copy's storage is kept and reused
// while the output keeps its size.
class FrameCapture {
public:
    bool grab(SDL_Renderer* renderer);  // false (logged) when the renderer cannot be read
    bool has() const { return has_; }
    bool savePng(const std::string& path) const;  // false (logged) on failure
    Sprite toSprite() const;                      // RGBA rows from the top, opaque

private:
    SurfaceHandle frame_;  // RGB, 3 bytes a pixel
    bool has_ = false;
};

}  // namespace mw::sdl

#include "platform/sdl/frame_capture.h"

#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif

#include "platform/device/log.h"

namespace mw::sdl {

bool FrameCapture::grab(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::warning(std::string("The frame could not be read: ") + SDL_GetError());
        return false;
    }
    if (!frame_ || frame_->w != w || frame_->h != h) {
        frame_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
        has_ = false;
        if (!frame_) {
            Log::warning(std::string("No room for a copy of the frame: ") + SDL_GetError());
            return false;
        }
    }
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, frame_->pixels, frame_->pitch) != 0) {
        Log::warning(std::string("The frame could not be read: ") + SDL_GetError());
        has_ = false;
        return false;
    }
    has_ = true;
    return true;
}

bool FrameCapture::savePng(const std::string& path) const {
    if (!has_) {
        Log::warning("No screenshot written to " + path + ": no frame has been rendered");
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The page links no image library: the browser takes its own screenshots of the canvas.
    Log::warning("No screenshot written to " + path + ": the page cannot write PNG files");
    return false;
#else
    if (IMG_SavePNG(frame_.get(), path.c_str()) != 0) {
        Log::warning("The screenshot could not be written to " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
#endif
}

Sprite FrameCapture::toSprite() const {
    Sprite out;
    out.name = "frame";
    if (!has_) return out;
    out.width = frame_->w;
    out.height = frame_->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        const auto* row = static_cast<const Uint8*>(frame_->pixels) + y * frame_->pitch;
        for (int x = 0; x < out.width; ++x) {
            Uint8* px = &out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                                   static_cast<std::size_t>(x)) *
                                  4];
            px[0] = row[x * 3];
            px[1] = row[x * 3 + 1];
            px[2] = row[x * 3 + 2];
            px[3] = 255;
        }
    }
    return out;
}

}  // namespace mw::sdl

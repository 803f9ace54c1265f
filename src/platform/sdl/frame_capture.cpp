/*
 * Copies the renderer's output into an RGB surface and hands that copy out as a PNG file or as an
 * RGBA sprite. A successful grab has to come first: it sets the flag that both outputs check. For
 * a PNG the picture is encoded into memory through a custom SDL stream and then written to disk in
 * one atomic step.
 */
#include "platform/sdl/frame_capture.h"

#ifndef __EMSCRIPTEN__
#include <SDL_image.h>
#endif

#include <cstdint>
#include <vector>

#include "platform/device/log.h"
#include "platform/storage/atomic_file.h"

namespace mw::sdl {

bool FrameCapture::grab(SDL_Renderer* renderer) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        Log::warning(std::string("The frame could not be read: ") + SDL_GetError());
        return false;
    }
    // The surface is replaced only when there is none or the output changed size. The flag drops
    // at once, because the new surface holds no frame until the read below succeeds.
    if (!frame_ || frame_->w != w || frame_->h != h) {
        frame_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24));
        has_ = false;
        if (!frame_) {
            Log::warning(std::string("No room for a copy of the frame: ") + SDL_GetError());
            return false;
        }
    }
    // Rows may be padded, so the surface's own pitch is passed: 5 pixels take 15 bytes, but SDL
    // rounds the row up to 16.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, frame_->pixels, frame_->pitch) != 0) {
        Log::warning(std::string("The frame could not be read: ") + SDL_GetError());
        // A failed read may have overwritten part of the earlier frame, so that one no longer
        // counts either.
        has_ = false;
        return false;
    }
    has_ = true;
    return true;
}

#ifndef __EMSCRIPTEN__
namespace {

// An SDL stream that appends what is written to a byte buffer, so the picture is encoded whole in
// memory and written to disk with every write checked.
SDL_RWops* bufferStream(std::vector<std::uint8_t>& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream only borrows the buffer, which must stay alive and in place until the stream is
    // closed.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        // Only ever asked where the end is: the encoder writes straight through.
        return static_cast<Sint64>(
            static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto& bytes = *static_cast<std::vector<std::uint8_t>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), from, from + size * count);
        // SDL expects the number of items written, not of bytes.
        return count;
    };
    // Frees only the stream itself. The bytes stay with the caller, who reads them after the
    // close.
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace
#endif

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
    std::vector<std::uint8_t> png;
    SDL_RWops* stream = bufferStream(png);
    // The final 1 has the encoder close the stream, so it is not closed again here. An empty
    // buffer counts as a failure even if the encoder reports success.
    if (!stream || IMG_SavePNG_RW(frame_.get(), stream, 1) != 0 || png.empty()) {
        Log::warning("The screenshot could not be written to " + path + ": " + IMG_GetError());
        return false;
    }
    // A full disk leaves no cut picture behind: the file appears whole or not at all.
    if (const FileResult written = writeFileAtomically(path, png); !written) {
        Log::warning("The screenshot could not be written to " + path + ": " + written.error);
        return false;
    }
    return true;
#endif
}

Sprite FrameCapture::toSprite() const {
    Sprite out;
    out.name = "frame";
    // Without a frame the sprite has its name but no pixels.
    if (!has_) return out;
    out.width = frame_->w;
    out.height = frame_->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        // Source rows are a pitch apart, padding included, while the sprite's rows are packed
        // tight.
        const auto* row = static_cast<const Uint8*>(frame_->pixels) + y * frame_->pitch;
        for (int x = 0; x < out.width; ++x) {
            // In a sprite 4 pixels wide, the pixel at x 1, y 2 starts at byte (2 * 4 + 1) * 4 =
            // 36. The sums are done in size_t so that a large picture cannot overflow an int.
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

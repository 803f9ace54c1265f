#pragma once
#include <cstdint>

#include "platform/sdl/sdl_handles.h"

namespace mw {
class Camera;
}

namespace mw::sdl {

// The camera's background and the pictures that ride on the camera itself (the sky and its
// haze, fixed on the screen) drawn once into a texture of the view's size and copied as one
// opaque picture every frame, until any of them changes. Without it every frame would fill the
// view and blend each full-screen layer over it again.
class CameraBackdrop {
public:
    // A fingerprint of everything that decides the backdrop's look in a view of `w` x `h` output
    // pixels; 0 when the camera's pictures cannot be kept (something on it moves by itself).
    static std::uint64_t fingerprint(const Camera& camera, int w, int h);

    // The kept texture when its fingerprint is `key`, else nullptr.
    SDL_Texture* kept(std::uint64_t key) const { return key != 0 && key == key_ ? texture_.get() : nullptr; }
    // A texture of `w` x `h` to draw the backdrop into, kept under `key`; nullptr when the
    // renderer has no drawable textures.
    SDL_Texture* remake(SDL_Renderer* renderer, std::uint64_t key, int w, int h);
    void forget() { key_ = 0; }

private:
    TextureHandle texture_;
    int width_ = 0, height_ = 0;
    std::uint64_t key_ = 0;
    bool unsupported_ = false;
};

}  // namespace mw::sdl

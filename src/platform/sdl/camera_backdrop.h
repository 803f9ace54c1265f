#pragma once
#include <cstdint>
#include <vector>

#include "platform/sdl/draw_space.h"
#include "platform/sdl/sdl_handles.h"

namespace mw {
class Camera;
}

namespace mw::sdl {

// The camera's background and the pictures that ride on the camera itself (the sky and its
// haze, fixed on the screen), kept from one frame to the next until any of them changes, and
// drawn as one opaque layer. Without it every frame would fill the view and blend each
// full-screen layer over it again.
//
// Soft layers that cover the whole view are kept as a mesh whose corners carry the colours the
// layers add up to: the cheapest picture a renderer can fill the view with. Where that would
// lose detail (a sharp layer, one that leaves part of the view uncovered, a turned one) the
// layers are drawn once into a texture of the view's size instead.
class CameraBackdrop {
public:
    // A fingerprint of everything that decides the backdrop's look in `view` (output pixels); 0
    // when the camera's pictures cannot be kept (something on it changes by itself).
    static std::uint64_t fingerprint(const Camera& camera, const SDL_Rect& view);

    bool kept(std::uint64_t key) const { return key != 0 && key == key_; }
    // Takes the layers as a mesh over `view`, `space` placing the camera's pictures as the
    // renderer does, carried on past the view's edges out to `reach` (the view itself, or the
    // whole output when the camera fills the bars). False (nothing kept) where a mesh would not
    // show them faithfully.
    bool bake(const Camera& camera, const DrawSpace& space, const SDL_Rect& view, const SDL_Rect& reach,
              std::uint64_t key);
    // A texture of the view's size to draw the layers into, kept under `key`; nullptr when the
    // renderer has no drawable textures.
    SDL_Texture* remake(SDL_Renderer* renderer, std::uint64_t key, const SDL_Rect& view);
    void forget() { key_ = 0; }
    // Draws what is kept over `view`, and out to `reach` in its edge colours.
    void draw(SDL_Renderer* renderer, const SDL_Rect& view, const SDL_Rect& reach) const;

    bool isMesh() const { return mesh_; }

private:
    TextureHandle texture_;
    int width_ = 0, height_ = 0;
    std::uint64_t key_ = 0;
    bool unsupported_ = false;
    bool mesh_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace mw::sdl

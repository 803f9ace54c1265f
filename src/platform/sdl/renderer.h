#pragma once
#include <cstddef>
#include <vector>

#include "platform/sdl/draw_space.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_cache.h"

namespace mw {
class Runtime;
class SceneObject;
class Camera;
class Image;
class Text;
class ParticleEmitter;
}  // namespace mw

namespace mw::sdl {

// Draws the runtime's scenes: the world through the main camera, then the interface canvases.
// It only reads the scene. Objects draw in hierarchy order (children over their parent, later
// siblings over earlier ones); inactive objects and everything under them are left out.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, FontFiles fonts);

    // One frame into the renderer's output of `outputWidth` x `outputHeight` pixels.
    void draw(Runtime& runtime, int outputWidth, int outputHeight);

    const SpriteCache& sprites() const { return sprites_; }
    const TextCache& texts() const { return texts_; }

private:
    struct Canvas {
        int order;
        std::size_t sequence;
        const SceneObject* root;
    };

    void drawTree(const SceneObject& object, const DrawSpace& space, PressShrink press);
    void drawImage(const SceneObject& object, const Image& image, const DrawSpace& space,
                   const PressShrink& press);
    void drawText(const SceneObject& object, const Text& text, const DrawSpace& space,
                  const PressShrink& press);
    void drawParticles(const ParticleEmitter& emitter, const DrawSpace& space);
    void drawHighlight(const SceneObject& object, const DrawSpace& space, const PressShrink& press);
    // Draws a texture centred on an output point, `w` x `h` output pixels (negative: mirrored),
    // turned by `degrees` (counter-clockwise on screen), tinted.
    void drawQuad(SDL_Texture* texture, float cx, float cy, float w, float h, float degrees, Color tint);
    void setClip(float x, float y, float w, float h);

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    TextCache texts_;
    std::vector<Canvas> canvases_;
    int outputWidth_ = 0, outputHeight_ = 0;
    const SceneObject* highlighted_ = nullptr;  // this frame's highlighted button
    SDL_Texture* ring_ = nullptr;               // drawn around it
};

// The colour of the bars beside (or above and below) the game's screen.
constexpr Color kLetterboxColor{0.035f, 0.035f, 0.07f, 1};

}  // namespace mw::sdl

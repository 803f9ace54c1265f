#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "platform/scene/draw_blend.h"
#include "platform/sdl/camera_backdrop.h"
#include "platform/sdl/draw_space.h"
#include "platform/sdl/frame_layout.h"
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

    // While set, every frame writes where it put its texts, buttons and pictures into `layout`.
    void recordLayout(FrameLayout* layout) { layout_ = layout; }

    // Every picture drawn with a texture and a draw call of its own, instead of in batches off
    // the shared pages: the plain way, which a batched frame must look the same as.
    void drawEachApart(bool apart);
    // The renderer lost its drawable textures (the kept backdrop is drawn again), or all of
    // its textures (every picture and text is uploaded again as it is drawn).
    void texturesLost(bool all);
    // The draw calls the last frame made.
    std::size_t drawCalls() const { return drawCalls_; }

    const SpriteCache& sprites() const { return sprites_; }
    const TextCache& texts() const { return texts_; }
    std::size_t backdropsDrawn() const { return backdropsDrawn_; }

private:
    struct Canvas {
        int order;
        std::size_t sequence;
        const SceneObject* root;
        bool onScreenBottom;
    };

    // The camera's background and the pictures on the camera, from the kept backdrop where it
    // can be kept. True when that drew them (the camera's own subtree is then left out).
    bool drawBackdrop(const Camera& camera, const SceneObject* firstWorldRoot, const DrawSpace& world,
                      float vx, float vy, float vw, float vh, const SDL_Rect& reach);
    // Objects under a blended one (or blended themselves) are drawn where the blend puts them.
    void drawTree(const SceneObject& object, const DrawSpace& space, PressShrink press, DrawShift shift);
    void drawImage(const SceneObject& object, const Image& image, const DrawSpace& space,
                   const PressShrink& press, const DrawShift& shift);
    void drawText(const SceneObject& object, const Text& text, const DrawSpace& space,
                  const PressShrink& press, const DrawShift& shift);
    void drawParticles(const ParticleEmitter& emitter, const DrawSpace& space);
    void drawHighlight(const SceneObject& object, const DrawSpace& space, const PressShrink& press);
    // Draws a picture centred on an output point, `w` x `h` output pixels (negative: mirrored),
    // turned by `degrees` (counter-clockwise on screen), tinted. It joins the batch of the
    // pictures before it when they share its texture and blending.
    void drawQuad(const AtlasPicture& picture, float cx, float cy, float w, float h, float degrees,
                  Color tint);
    // Sends the batch so far: before anything else is drawn, and before the clip changes.
    void flush();
    void setClip(float x, float y, float w, float h);
    void setClip(const SDL_Rect* rect);
    // The output rectangle of a `size` centred on the object, as its pictures are drawn.
    LayoutRect boxOf(const SceneObject& object, Vec2 size, const DrawSpace& space, const PressShrink& press,
                     const DrawShift& shift) const;

    SDL_Renderer* renderer_;
    SpriteCache sprites_;
    TextCache texts_;
    CameraBackdrop backdrop_;
    std::vector<Canvas> canvases_;
    int outputWidth_ = 0, outputHeight_ = 0;
    std::size_t backdropsDrawn_ = 0;
    FrameLayout* layout_ = nullptr;
    const SceneObject* highlighted_ = nullptr;  // this frame's highlighted button
    AtlasPicture ring_;                         // drawn around it
    // Consecutive quads of one texture drawn the same way, sent as one draw call.
    struct Batch {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    Batch batch_;
    bool apart_ = false;
    // The clip the renderer has (none: the whole output), while it is known.
    std::optional<SDL_Rect> clip_;
    bool clipKnown_ = false;
    std::size_t drawCalls_ = 0;
    // While the camera's own pictures are drawn: the backdrop samples their pixels, which stay.
    bool keepPixels_ = false;
    // While the world is drawn: whether its camera fills the bars, whether a FillsBars subtree
    // is being drawn, and the camera's view the world is clipped to otherwise.
    bool barsOpen_ = false, inBars_ = false;
    SDL_FRect view_{};
};

// The colour of the bars beside (or above and below) the game's screen.
constexpr Color kLetterboxColor{0.035f, 0.035f, 0.07f, 1};

}  // namespace mw::sdl

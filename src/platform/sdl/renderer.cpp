/*
 * Draws one frame of a Runtime's scenes with SDL: the world through the main camera, then the
 * overlay canvases by order, fitted to the letterbox. draw() sets up a DrawSpace and hands the
 * roots to drawTree(), whose image, text and particle methods end in drawQuad(). Quads gather in
 * batch_ until the texture, blend mode or clip changes, and then flush() sends them. Code that
 * draws straight to the renderer or switches its target needs the batch empty first. Sprites and
 * texts share one atlas, so the texts must be pointed at it again after a restart.
 */
#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/particles/particle_emitter.h"
#include "platform/scene/camera.h"
#include "platform/scene/runtime.h"
#include "platform/sdl/image_quad.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace mw::sdl {
namespace {

constexpr float kPressedScale = 0.94f;
constexpr float kDisabledFade = 0.45f;

// Rounds to the nearest step, so 0.5 gives 128. The clamp keeps an out-of-range colour from
// wrapping round in the byte.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f));
}

// Red sits in the top byte and alpha in the lowest, so opaque red is 0xff0000ff. drawText() relies
// on this when it masks the alpha off.
std::uint32_t pack(Color c) {
    return (std::uint32_t{channel(c.r)} << 24) | (std::uint32_t{channel(c.g)} << 16) |
           (std::uint32_t{channel(c.b)} << 8) | channel(c.a);
}

// Alpha is forced to 255 whatever the colour says, as this serves clears and fills that have to be
// opaque.
void setDrawColor(SDL_Renderer* r, Color c) {
    SDL_SetRenderDrawColor(r, channel(c.r), channel(c.g), channel(c.b), 255);
}

// The current scene's camera goes before the one kept alive, and an inactive one is passed over.
// Null makes draw() fill the screen with a plain colour.
const Camera* liveCamera(Runtime& runtime) {
    for (const Camera* c : {runtime.scene().mainCamera(), runtime.keptAlive().mainCamera()})
        if (c && c->object().activeInHierarchy()) return c;
    return nullptr;
}

TextAlign alignOf(Text::Align a) {
    switch (a) {
        case Text::Align::Left:
            return TextAlign::Left;
        case Text::Align::Right:
            return TextAlign::Right;
        case Text::Align::Center:
            break;
    }
    return TextAlign::Center;
}

bool pressedLook(const Component* c) {
    if (const auto* button = dynamic_cast<const Button*>(c)) return button->pressed;
    if (const auto* toggle = dynamic_cast<const Toggle*>(c)) return toggle->pressed;
    return false;
}

// Whether anything under `o` (itself included) would put pixels on the screen.
bool drawsSomething(const SceneObject& o) {
    if (!o.activeSelf() || o.destroyed()) return false;
    // The component's kind decides, not its look: an Image with zero alpha counts too. If such a
    // root comes before the camera's, draw() does without the kept backdrop.
    for (const auto& c : o.components())
        if (dynamic_cast<const Image*>(c.get()) || dynamic_cast<const Text*>(c.get()) ||
            dynamic_cast<const ParticleEmitter*>(c.get()))
            return true;
    for (const auto& child : o.children())
        if (drawsSomething(*child)) return true;
    return false;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, FontFiles fonts)
    : renderer_(renderer), sprites_(renderer), texts_(std::move(fonts)) {
    canvases_.reserve(16);
    // Only where the renderer never loses its textures may a picture's pixels go once uploaded:
    // desktop OpenGL and drawing in software. Elsewhere they are kept to upload again.
#ifdef __EMSCRIPTEN__
    const bool lasting = false;  // a page's WebGL context can be lost
#else
    SDL_RendererInfo info{};
    const bool lasting = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
                         (SDL_strcmp(info.name, "opengl") == 0 || SDL_strcmp(info.name, "software") == 0);
#endif
    if (!lasting) sprites_.keepPixelsFromNowOn();
    texts_.useAtlas(&sprites_.atlas());
    batch_.vertices.reserve(4 * 256);
    batch_.indices.reserve(6 * 256);
}

// Switches between batching and one draw call per quad. Text pictures lie in the atlas, so they
// are forgotten before it is restarted, and the texts get its address anew afterwards. Asking for
// the mode already in force changes nothing.
void SceneRenderer::drawEachApart(bool apart) {
    if (apart == apart_) return;
    apart_ = apart;
    texts_.forgetPictures();
    sprites_.restart(!apart);
    texts_.useAtlas(&sprites_.atlas());
}

// With `all` false, of the finished pictures only the backdrop is treated as gone; otherwise
// sprites and texts start over too. The batch is dropped rather than flushed, since its texture
// may no longer exist.
void SceneRenderer::texturesLost(bool all) {
    batch_.vertices.clear();
    batch_.indices.clear();
    batch_.texture = nullptr;
    backdrop_.forget();
    if (!all) return;
    backdrop_ = CameraBackdrop{};
    // Pictures whose pixels went cannot come back; the ones still to be drawn keep theirs now.
    sprites_.keepPixelsFromNowOn();
    texts_.forgetPictures();
    sprites_.restart(!apart_);
    texts_.useAtlas(&sprites_.atlas());
}

void SceneRenderer::setClip(float x, float y, float w, float h) {
    const SDL_Rect r{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                     std::max(0, static_cast<int>(std::lround(w))),
                     std::max(0, static_cast<int>(std::lround(h)))};
    setClip(&r);
}

void SceneRenderer::setClip(const SDL_Rect* rect) {
    // The same clip again leaves the batch going: the canvases mostly share one.
    const std::optional<SDL_Rect> wanted = rect ? std::optional<SDL_Rect>(*rect) : std::nullopt;
    // The shortcut holds only while clip_ is known to match SDL's own state. clipKnown_ is false
    // at the start of a frame and after a change of target, and the clip is then set even if it
    // looks the same.
    if (clipKnown_ && wanted.has_value() == clip_.has_value() &&
        (!wanted ||
         (wanted->x == clip_->x && wanted->y == clip_->y && wanted->w == clip_->w && wanted->h == clip_->h)))
        return;
    // Quads gathered so far belong to the old clip and must go out before it changes.
    flush();
    SDL_RenderSetClipRect(renderer_, rect);
    clip_ = wanted;
    clipKnown_ = true;
}

// An empty batch costs no draw call. The texture and blend mode stay set after sending, so further
// quads of the same kind simply carry on.
void SceneRenderer::flush() {
    if (batch_.indices.empty()) return;
    // SDL keeps the blend mode on the texture, and one atlas texture can serve both opaque and
    // blended batches, so it is set again for each batch.
    SDL_SetTextureBlendMode(batch_.texture, batch_.blend);
    SDL_RenderGeometry(renderer_, batch_.texture, batch_.vertices.data(),
                       static_cast<int>(batch_.vertices.size()), batch_.indices.data(),
                       static_cast<int>(batch_.indices.size()));
    ++drawCalls_;
    batch_.vertices.clear();
    batch_.indices.clear();
}

void SceneRenderer::draw(Runtime& runtime, int outputWidth, int outputHeight) {
    outputWidth_ = outputWidth;
    outputHeight_ = outputHeight;
    drawCalls_ = 1;  // the clear
    sprites_.releaseWaiting();
    // Places let go of in the last frame are free now: no batch holds them any more.
    sprites_.atlas().settle();
    const Letterbox box = fitLetterbox(outputWidth, outputHeight);
    const float s = box.scale();

    clipKnown_ = false;
    setClip(nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    setDrawColor(renderer_, kLetterboxColor);
    SDL_RenderClear(renderer_);

    if (layout_) layout_->clear();
    highlighted_ = runtime.highlight().current();
    // No ring sprite gives a plain white square; a sprite whose picture cannot be had gives an
    // empty picture, which drawQuad() skips.
    const AtlasPicture* ring = runtime.highlight().ring ? sprites_.get(runtime.highlight().ring) : nullptr;
    ring_ = runtime.highlight().ring ? (ring ? *ring : AtlasPicture{}) : sprites_.white();
    canvases_.clear();
    std::size_t sequence = 0;
    // Canvases are looked for on root objects alone. The kept-alive scene is collected first, so
    // at equal order its canvases lie beneath the current scene's.
    auto collectCanvases = [&](const Scene& scene) {
        for (const auto& root : scene.roots())
            if (const auto* canvas = root->getComponent<OverlayCanvas>())
                canvases_.push_back({canvas->order, sequence++, root.get(), canvas->onScreenBottom});
    };
    collectCanvases(runtime.keptAlive());
    collectCanvases(runtime.scene());

    // The world, through the main camera, clipped to the camera's part of the screen.
    bool skyInBars = false;
    if (const Camera* camera = liveCamera(runtime)) {
        skyInBars = camera->fillsBars;
        // With an output of 1280 x 1920 the box starts at x = 100 and s is 1. A camera rect of x
        // 0, y 0.1, w 1, h 0.8 then gives vx 100, vw 1080, vh 1536 and vy 1920 - 192 - 1536 = 192.
        const float vx = box.x + camera->rect.x * kLogicalWidth * s;
        const float vw = camera->rect.w * kLogicalWidth * s;
        const float vh = camera->rect.h * kLogicalHeight * s;
        const float vy = box.y + box.h - camera->rect.y * kLogicalHeight * s - vh;  // top edge, y down
        const Vec3 c = drawnPose(camera->object()).position;
        DrawSpace world;
        // For that view a viewHeight of 10 gives 153.6 pixels per unit. The origins put the
        // camera's position in the middle of the view; y is added where x is subtracted because
        // screen y runs down. A viewHeight of 0 or less gives 0, which turns world drawing off.
        world.pixelsPerUnit = camera->viewHeight > 0 ? vh / camera->viewHeight : 0;
        world.originX = vx + vw / 2 - c.x * world.pixelsPerUnit;
        world.originY = vy + vh / 2 + c.y * world.pixelsPerUnit;

        const SceneObject* firstWorldRoot = nullptr;
        for (const Scene* scene : {&runtime.keptAlive(), &runtime.scene()})
            for (const auto& root : scene->roots())
                if (!firstWorldRoot && !root->getComponent<OverlayCanvas>() && drawsSomething(*root))
                    firstWorldRoot = root.get();
        // A camera that fills the bars reaches the whole output; the play stays in its view.
        const SDL_Rect reach =
            camera->fillsBars
                ? SDL_Rect{0, 0, outputWidth, outputHeight}
                : SDL_Rect{static_cast<int>(std::lround(vx)), static_cast<int>(std::lround(vy)),
                           static_cast<int>(std::lround(vw)), static_cast<int>(std::lround(vh))};
        const bool backdrop =
            world.pixelsPerUnit > 0 && drawBackdrop(*camera, firstWorldRoot, world, vx, vy, vw, vh, reach);
        // With a backdrop, the background and the camera's subtree are already on the output.
        // Without one, this fill is the ground, and the loop below draws the camera's root as
        // well.
        if (!backdrop) {
            setClip(&reach);
            setDrawColor(renderer_, camera->background);
            SDL_RenderFillRect(renderer_, &reach);
            ++drawCalls_;
        }
        // Set again because the backdrop or the fill may have left a wider clip. view_ keeps the
        // same rectangle for drawTree() to return to after an object that opened the bars.
        setClip(vx, vy, vw, vh);
        barsOpen_ = camera->fillsBars;
        view_ = {vx, vy, vw, vh};
        if (world.pixelsPerUnit > 0) {
            for (const Scene* scene : {&runtime.keptAlive(), &runtime.scene()})
                for (const auto& root : scene->roots())
                    if (!(backdrop && root.get() == firstWorldRoot) && !root->getComponent<OverlayCanvas>())
                        drawTree(*root, world, {}, {});
        }
        barsOpen_ = false;
    } else {
        setDrawColor(renderer_, Color::rgb(0x101020));
        const SDL_Rect screen{box.x, box.y, box.w, box.h};
        SDL_RenderFillRect(renderer_, &screen);
        ++drawCalls_;
    }

    // The interface, canvas units on the letterboxed screen, lower orders first.
    std::sort(canvases_.begin(), canvases_.end(), [](const Canvas& a, const Canvas& b) {
        // std::sort may reorder equals, so the collection number settles ties and keeps the
        // layering the same from frame to frame.
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    DrawSpace overlay;
    overlay.pixelsPerUnit = s;
    overlay.originX = static_cast<float>(box.x);
    for (const Canvas& canvas : canvases_) {
        // A canvas on the screen's bottom edge reaches into the bar below the game's screen.
        const float bottom = static_cast<float>(canvas.onScreenBottom ? outputHeight : box.y + box.h);
        // For an output of 1080 x 2400 the box spans y 240 to 2160. An ordinary canvas has its
        // origin at 2160 and is clipped to the box; one on the screen's bottom has it at 2400 and
        // may draw from 0 to 2400.
        const float top = canvas.onScreenBottom ? 0 : static_cast<float>(box.y);
        setClip(static_cast<float>(box.x), top, static_cast<float>(box.w), bottom - top);
        // Where the sky fills the bars, what the interface lays over the whole screen (a shade)
        // goes on over them too.
        barsOpen_ = skyInBars;
        view_ = {static_cast<float>(box.x), top, static_cast<float>(box.w), bottom - top};
        overlay.originY = bottom;
        overlay.frame = &canvas.root->transform();
        overlay.frameScale = canvas.root->transform().worldScale();
        overlay.frameRotation = canvas.root->transform().worldRotation();
        drawTree(*canvas.root, overlay, {}, {});
    }
    barsOpen_ = false;
    // Besides opening the clip, this change sends the last batch of the frame.
    setClip(nullptr);
}

// Puts the camera's background and subtree on the output from a picture kept between frames. False
// means the output was left as it was and the caller must draw both itself.
bool SceneRenderer::drawBackdrop(const Camera& camera, const SceneObject* firstWorldRoot,
                                 const DrawSpace& world, float vx, float vy, float vw, float vh,
                                 const SDL_Rect& reach) {
    // Kept only while the camera's subtree is the first thing the world draws: the backdrop is
    // opaque and would cover anything drawn before it. A frame whose layout is taken draws layer
    // by layer, so that every picture is recorded.
    if (layout_ || firstWorldRoot != &camera.object()) return false;
    // Edges are rounded, not the width: vx 10.4 and vw 20.4 give x 10 and a right edge of 31,
    // hence a width of 21.
    const int x = static_cast<int>(std::lround(vx)), y = static_cast<int>(std::lround(vy));
    const SDL_Rect view{x, y, static_cast<int>(std::lround(vx + vw)) - x,
                        static_cast<int>(std::lround(vy + vh)) - y};
    std::uint64_t key = CameraBackdrop::fingerprint(camera, view);
    if (key == 0 || view.w <= 0 || view.h <= 0) return false;
    // The size of the reach joins the key, so the picture is made again when the output changes
    // though the view does not. Zero stands for no key, so a mix that ends at 0 becomes 1.
    key ^= (std::uint64_t(std::uint32_t(reach.w)) << 32 | std::uint32_t(reach.h)) * 0x9e3779b97f4a7c15ull;
    if (key == 0) key = 1;
    flush();
    if (!backdrop_.kept(key)) {
        ++backdropsDrawn_;
        if (!backdrop_.bake(camera, world, view, reach, key)) {
            SDL_Texture* texture = backdrop_.remake(renderer_, key, view);
            if (!texture || SDL_SetRenderTarget(renderer_, texture) != 0) {
                // A texture that was not drawn must not be taken for a finished backdrop under
                // this key.
                backdrop_.forget();
                return false;
            }
            clipKnown_ = false;  // each target keeps a clip of its own
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            setDrawColor(renderer_, camera.background);
            SDL_RenderClear(renderer_);
            // The texture's corner stands for the view's corner: with a view at x = 100, an origin
            // of 640 on the output becomes 540 here.
            DrawSpace local = world;
            local.originX -= static_cast<float>(x);
            local.originY -= static_cast<float>(y);
            // drawQuad() leaves out what misses the output, so the output size has to be the
            // texture's while the target is switched.
            const int ow = outputWidth_, oh = outputHeight_;
            outputWidth_ = view.w;
            outputHeight_ = view.h;
            drawTree(camera.object(), local, {}, {});
            // Must come before the target is switched back, or the last quads would land on the
            // screen.
            flush();
            outputWidth_ = ow;
            outputHeight_ = oh;
            SDL_SetRenderTarget(renderer_, nullptr);
            clipKnown_ = false;
        }
    }
    setClip(nullptr);
    backdrop_.draw(renderer_, view, reach);
    ++drawCalls_;
    return true;
}

// Draws the object's components in order, then its children, then the highlight ring over both.
// press and shift come by value: what an object changes applies to its own subtree and not to its
// siblings.
void SceneRenderer::drawTree(const SceneObject& object, const DrawSpace& space, PressShrink press,
                             DrawShift shift) {
    if (!object.activeSelf() || object.destroyed()) return;
    // A nearer DrawBlend replaces the shift from above instead of adding to it.
    if (const auto* blend = object.getComponent<DrawBlend>()) shift = DrawShift::of(object, *blend);
    // Fades multiply, so a disabled button inside another is drawn at 0.45 x 0.45, about 0.2 of
    // its opacity.
    if (const auto* button = object.getComponent<Button>(); button && !button->interactable)
        press.fade *= kDisabledFade;
    // A backdrop that goes on past the view is drawn over the whole output, bars included.
    const bool opensBars = barsOpen_ && !inBars_ && object.getComponent<FillsBars>();
    // inBars_ leaves the opening and closing of the clip to the outermost such object; a nested
    // one does not touch it.
    if (opensBars) {
        inBars_ = true;
        setClip(nullptr);
    }
    // True just for the outermost camera object, so the flag is cleared where it was set. While it
    // is on, drawImage() asks for sprites with their pixels kept.
    const bool camera = !keepPixels_ && object.getComponent<Camera>();
    if (camera) keepPixels_ = true;
    for (const auto& component : object.components()) {
        const Component* c = component.get();
        if (const auto* image = dynamic_cast<const Image*>(c)) {
            drawImage(object, *image, space, press, shift);
        } else if (const auto* text = dynamic_cast<const Text*>(c)) {
            drawText(object, *text, space, press, shift);
        } else if (const auto* emitter = dynamic_cast<const ParticleEmitter*>(c)) {
            drawParticles(*emitter, space);
        } else if (layout_ && (dynamic_cast<const Button*>(c) || dynamic_cast<const Toggle*>(c))) {
            if (const auto* rect = object.getComponent<UiRect>())
                layout_->buttons.push_back(
                    {&object, boxOf(object, rect->size, space, press, shift), 1, layout_->drawn++});
        }
        if (pressedLook(c)) {
            // Applies to what comes after it on this object too, and to everything below.
            press.centre = press.apply(space.place(shift.place(object.worldPosition())));
            // The centre was worked out with the shrink so far, before the factor grows, so it is
            // the point where the object already appears. The other way round, a press within a
            // press would move it.
            press.factor *= kPressedScale;
        }
    }
    for (const auto& child : object.children()) drawTree(*child, space, press, shift);
    if (camera) keepPixels_ = false;
    if (&object == highlighted_) drawHighlight(object, space, press);
    if (opensBars) {
        inBars_ = false;
        setClip(view_.x, view_.y, view_.w, view_.h);
    }
}

void SceneRenderer::drawHighlight(const SceneObject& object, const DrawSpace& space,
                                  const PressShrink& press) {
    // Without a UiRect there is no size to go by and so no ring. The longer side counts: a 200 x
    // 100 button at scale 1 gets a 244 x 244 square.
    const UiRect* rect = object.getComponent<UiRect>();
    if (!rect) return;
    const Vec2 scale = space.scale(object.transform().worldScale());
    // A ring a little wider than the button, so it reads on any face.
    const float side = std::max(std::fabs(rect->size.x * scale.x), std::fabs(rect->size.y * scale.y)) * 1.22f;
    const Vec2 p = press.apply(space.place(object.worldPosition()));
    const float k = space.pixelsPerUnit * press.factor;
    drawQuad(ring_, space.toX(p.x), space.toY(p.y), side * k, side * k, 0, Color{1, 1, 1, 1});
}

// Takes the centre and size in output pixels; a negative width or height means a mirrored picture.
// The quad joins the batch, or is sent at once when apart_ is set.
void SceneRenderer::drawQuad(const AtlasPicture& picture, float cx, float cy, float w, float h, float degrees,
                             Color tint) {
    SDL_Texture* texture = picture.texture;
    // One test of the sum is enough, as a NaN or an infinity in one term carries through the
    // addition.
    if (!texture || tint.a <= 0 || w == 0 || h == 0 || !std::isfinite(cx + cy + w + h + degrees)) return;
    const float aw = std::fabs(w), ah = std::fabs(h);
    // Left out when it cannot reach the output, whatever its turn.
    const float reach = 0.5f * (aw + ah);
    if (cx + reach < 0 || cy + reach < 0 || cx - reach > outputWidth_ || cy - reach > outputHeight_) return;
    const SDL_Color colour{channel(tint.r), channel(tint.g), channel(tint.b), channel(tint.a)};
    if (apart_) {
        SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
        SDL_SetTextureAlphaMod(texture, colour.a);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        const SDL_FRect dst{cx - aw / 2, cy - ah / 2, aw, ah};
        const int flip = (w < 0 ? SDL_FLIP_HORIZONTAL : 0) | (h < 0 ? SDL_FLIP_VERTICAL : 0);
        // The game turns counter-clockwise with y up; SDL turns clockwise with y down.
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -degrees, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
        // Colour and alpha stay on the texture in SDL, so they are put back to neutral for its
        // next use.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        ++drawCalls_;
        return;
    }
    // An opaque picture drawn opaque replaces what is under it: blending would give the same.
    const SDL_BlendMode blend = picture.opaque && colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (texture != batch_.texture || blend != batch_.blend) {
        flush();
        batch_.texture = texture;
        batch_.blend = blend;
    }
    // Mirrored pictures swap their texture's edges; the turn goes about the centre.
    const float u0 = w < 0 ? picture.u1 : picture.u0, u1 = w < 0 ? picture.u0 : picture.u1;
    const float v0 = h < 0 ? picture.v1 : picture.v0, v1 = h < 0 ? picture.v0 : picture.v1;
    float c = 1, s = 0;
    if (degrees != 0) {
        // Counter-clockwise on screen is clockwise with y down.
        const float a = -degrees * kDegToRad;
        // At 90 degrees c is 0 and s is -1, so the middle of the right edge (hw, 0) goes to (0,
        // -hw), straight up on the screen.
        c = std::cos(a);
        s = std::sin(a);
    }
    const float hw = aw / 2, hh = ah / 2;
    // Taken after the flush above, which empties the vertices: the indices have to count from the
    // start of the present batch.
    const int first = static_cast<int>(batch_.vertices.size());
    const float corners[4][4] = {{-hw, -hh, u0, v0}, {hw, -hh, u1, v0}, {hw, hh, u1, v1}, {-hw, hh, u0, v1}};
    for (const auto& k : corners)
        batch_.vertices.push_back(
            {{cx + k[0] * c - k[1] * s, cy + k[0] * s + k[1] * c}, colour, {k[2], k[3]}});
    // Two triangles share the diagonal from corner 0 to corner 2. A second quad starts at 4 and
    // adds 4, 5, 6, 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3}) batch_.indices.push_back(first + i);
}

// Gives the upright box of an object on the output, its turn left out. A 200 x 100 size at half a
// pixel per unit, scale 1 and no press gives 100 x 50, placed by its top-left corner.
LayoutRect SceneRenderer::boxOf(const SceneObject& object, Vec2 size, const DrawSpace& space,
                                const PressShrink& press, const DrawShift& shift) const {
    const Vec2 scale = space.scale(object.transform().worldScale());
    const float k = space.pixelsPerUnit * press.factor;
    const float w = std::fabs(size.x * scale.x * k), h = std::fabs(size.y * scale.y * k);
    const Vec2 p = press.apply(space.place(shift.place(object.worldPosition())));
    return {space.toX(p.x) - w / 2, space.toY(p.y) - h / 2, w, h};
}

void SceneRenderer::drawImage(const SceneObject& object, const Image& image, const DrawSpace& space,
                              const PressShrink& press, const DrawShift& shift) {
    const std::optional<ImageQuad> quad = placeImage(object, image, space, press, shift);
    if (!quad) return;
    // An Image without a sprite is a plain rectangle: the white picture takes on the tint.
    const AtlasPicture* texture = image.sprite ? sprites_.get(image.sprite, keepPixels_) : &sprites_.white();
    if (!texture) return;
    // Recorded before drawQuad() decides, so pictures off the output are in the layout too.
    if (layout_) {
        const float aw = std::fabs(quad->w), ah = std::fabs(quad->h);
        layout_->pictures.push_back(
            {&object, {quad->cx - aw / 2, quad->cy - ah / 2, aw, ah}, quad->tint.a, layout_->drawn++});
    }
    drawQuad(*texture, quad->cx, quad->cy, quad->w, quad->h, quad->degrees, quad->tint);
}

void SceneRenderer::drawText(const SceneObject& object, const Text& text, const DrawSpace& space,
                             const PressShrink& press, const DrawShift& shift) {
    if (text.text.empty() || text.color.a <= 0 || !texts_.available()) return;
    const Vec2 scale = space.scale(object.transform().worldScale());
    const float k = space.pixelsPerUnit * press.factor;
    const float pixels = text.fontSize * std::fabs(scale.y) * k;
    if (pixels < 1) return;
    const int bucket = TextCache::bucketFor(pixels);
    // The picture is made at the bucket's size and then scaled: 33 pixels from a bucket of 32
    // would give a zoom of about 1.03.
    const float zoom = pixels / static_cast<float>(bucket);

    const UiRect* rect = object.getComponent<UiRect>();
    // Without a UiRect both stay 0: no fitting is done, left-aligned text starts at the object's
    // point and right-aligned text ends there.
    const float rectWidth = rect ? rect->size.x * std::fabs(scale.x) * k : 0;
    const float rectHeight = rect ? rect->size.y * std::fabs(scale.y) * k : 0;

    TextStyle style;
    style.pixelSize = bucket;
    style.bold = text.bold;
    // Alpha is left out of the fill and applied as the tint in the last call, so a text that fades
    // can keep the same picture.
    style.fill = pack(text.color) & 0xffffff00u;
    style.outline = text.outline;
    style.outlineColor = text.outline ? pack(text.outlineColor) : 0;
    style.align = alignOf(text.align);
    // The box is measured at the picture's own size (before the zoom to the exact size), so a
    // label that grows in an animation keeps the fit it had.
    std::string_view shown = text.text;
    bool cut = false;
    if (rect && rectWidth >= 1 && rectHeight >= 1) {
        // With no minFontSize the text may shrink to half: a fontSize of 40 in a bucket of 40
        // gives 20 pixels, unless kMinPixels is higher. fontSize cannot be 0 here, as pixels would
        // have been below 1.
        const float smallest =
            text.minFontSize > 0 ? std::min(text.minFontSize, text.fontSize) : 0.5f * text.fontSize;
        const int minPixels =
            std::max(TextCache::kMinPixels, static_cast<int>(std::lround(bucket * smallest / text.fontSize)));
        const FittedText& fitted = texts_.fit(text.text, style, static_cast<int>(rectWidth / zoom),
                                              static_cast<int>(rectHeight / zoom), minPixels, text.wrap);
        // The zoom still belongs to the bucket, because the rectangle was divided by it; a smaller
        // fitted size must not change it.
        style.pixelSize = fitted.pixelSize;
        shown = fitted.lines;
        cut = fitted.cut;
    }
    const TextPicture* picture = texts_.get(shown, style);
    if (!picture) return;

    // The offset below moves the centre: a picture 100 wide, left-aligned in a rectangle of 300,
    // shifts by (100 - 300) / 2 = -100, so that the two left edges meet.
    const float w = static_cast<float>(picture->width) * zoom, h = static_cast<float>(picture->height) * zoom;
    // Across the rectangle by the alignment, centred up and down; then turned with the object.
    const float offset = style.align == TextAlign::Left    ? (w - rectWidth) / 2
                         : style.align == TextAlign::Right ? (rectWidth - w) / 2
                                                           : 0;
    const float degrees = space.turn(shift.rotation(object.transform().worldRotation()));
    const float a = degrees * kDegToRad;
    const Vec2 p = press.apply(space.place(shift.place(object.worldPosition())));
    // The offset runs along the turned line of text; its sine is subtracted because screen y runs
    // down.
    const float cx = space.toX(p.x) + offset * std::cos(a);
    const float cy = space.toY(p.y) - offset * std::sin(a);
    if (layout_) {
        const float bx = space.toX(p.x), by = space.toY(p.y);
        layout_->texts.push_back({&object,
                                  {bx - rectWidth / 2, by - rectHeight / 2, rectWidth, rectHeight},
                                  {cx - w / 2, cy - h / 2, w, h},
                                  cut,
                                  layout_->drawn++});
    }
    drawQuad(picture->look, cx, cy, w, h, degrees, {1, 1, 1, text.color.a * press.fade});
}

void SceneRenderer::drawParticles(const ParticleEmitter& emitter, const DrawSpace& space) {
    const auto particles = emitter.liveParticles();
    if (particles.empty()) return;
    const AtlasPicture* texture = emitter.sprite ? sprites_.get(emitter.sprite) : &sprites_.softDot();
    if (!texture) return;
    // The particle's size is its longer side: a 100 x 200 sprite has an aspect of 2 and is drawn d
    // / 2 wide and d high, which keeps its shape.
    float aspect = 1;  // height over width
    if (emitter.sprite && emitter.sprite->width > 0)
        aspect = static_cast<float>(emitter.sprite->height) / static_cast<float>(emitter.sprite->width);
    // Particles are kept in world units (canvas units on the overlay, as its objects are).
    const float k = space.pixelsPerUnit * std::fabs(space.scale({1, 1}).y);
    for (const ParticleEmitter::Particle& particle : particles) {
        const float d = particle.size * k;
        const float w = aspect > 1 ? d / aspect : d, h = aspect > 1 ? d : d * aspect;
        const Vec2 p = space.place(particle.position);
        drawQuad(*texture, space.toX(p.x), space.toY(p.y), w, h, space.turn(particle.rotation),
                 particle.color);
    }
}

}  // namespace mw::sdl

#include "platform/sdl/camera_backdrop.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

#include "platform/particles/particle_emitter.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/sdl/image_quad.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace mw::sdl {
namespace {

struct Fingerprint {
    std::uint64_t h = 1469598103934665603ull;
    void add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (i * 8)) & 0xff;
            h *= 1099511628211ull;
        }
    }
    void add(float v) { add(std::uint64_t{std::bit_cast<std::uint32_t>(v)}); }
    void add(Color c) {
        // Colours count as the 8-bit channels they are drawn with, so a sky that shifts by less
        // than one step keeps its picture.
        auto q = [](float v) { return static_cast<std::uint64_t>(clamp01(v) * 255.0f + 0.5f); };
        add(q(c.r) | q(c.g) << 8 | q(c.b) << 16 | q(c.a) << 24);
    }
};

// What the subtree under the camera draws, relative to the camera. False when it holds
// something that changes every frame without a trace here (texts, particles).
bool addTree(Fingerprint& f, const SceneObject& o, bool top) {
    f.add(std::uint64_t{o.activeSelf() && !o.destroyed()});
    if (!o.activeSelf() || o.destroyed()) return true;
    if (!top) {
        const Transform& t = o.transform();
        f.add(t.localPosition().x);
        f.add(t.localPosition().y);
        f.add(t.localRotation());
        f.add(t.localScale().x);
        f.add(t.localScale().y);
    }
    for (const auto& c : o.components()) {
        if (const auto* image = dynamic_cast<const Image*>(c.get())) {
            f.add(std::uint64_t{reinterpret_cast<std::uintptr_t>(image->sprite.get())});
            f.add(image->color);
            f.add(std::uint64_t{image->preserveAspect});
        } else if (const auto* rect = dynamic_cast<const UiRect*>(c.get())) {
            f.add(rect->size.x);
            f.add(rect->size.y);
        } else if (dynamic_cast<const Text*>(c.get()) || dynamic_cast<const ParticleEmitter*>(c.get())) {
            return false;
        }
    }
    f.add(std::uint64_t{o.childCount()});
    for (const auto& child : o.children())
        if (!addTree(f, *child, false)) return false;
    return true;
}

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// One picture of the stack as it lands on the view, with its pixels.
struct Layer {
    ImageQuad quad;
    const Sprite* sprite = nullptr;  // none: a plain tinted panel

    // The layer's straight-alpha colour at output point (x, y), filtered as the renderer's
    // smooth scaling does (texel centres, edges held).
    void sample(float x, float y, Rgb& c, float& a) const {
        if (!sprite) {
            c = {quad.tint.r, quad.tint.g, quad.tint.b};
            a = quad.tint.a;
            return;
        }
        const float u = ((x - quad.cx) / quad.w + 0.5f) * static_cast<float>(sprite->width) - 0.5f;
        const float v = ((y - quad.cy) / quad.h + 0.5f) * static_cast<float>(sprite->height) - 0.5f;
        const int maxX = sprite->width - 1, maxY = sprite->height - 1;
        const float fu = std::clamp(u, 0.0f, static_cast<float>(maxX));
        const float fv = std::clamp(v, 0.0f, static_cast<float>(maxY));
        const int x0 = static_cast<int>(fu), y0 = static_cast<int>(fv);
        const int x1 = std::min(x0 + 1, maxX), y1 = std::min(y0 + 1, maxY);
        const float tx = fu - static_cast<float>(x0), ty = fv - static_cast<float>(y0);
        float out[4] = {0, 0, 0, 0};
        auto add = [&](int px, int py, float weight) {
            const std::uint8_t* p =
                &sprite->rgba[(static_cast<std::size_t>(py) * static_cast<std::size_t>(sprite->width) +
                               static_cast<std::size_t>(px)) *
                              4];
            for (int i = 0; i < 4; ++i) out[i] += weight * static_cast<float>(p[i]);
        };
        add(x0, y0, (1 - tx) * (1 - ty));
        add(x1, y0, tx * (1 - ty));
        add(x0, y1, (1 - tx) * ty);
        add(x1, y1, tx * ty);
        c = {out[0] / 255 * quad.tint.r, out[1] / 255 * quad.tint.g, out[2] / 255 * quad.tint.b};
        a = out[3] / 255 * quad.tint.a;
    }
    bool covers(float x, float y) const {
        return std::fabs(x - quad.cx) <= std::fabs(quad.w) / 2 + 0.01f &&
               std::fabs(y - quad.cy) <= std::fabs(quad.h) / 2 + 0.01f;
    }
};

// Collects the camera's pictures in drawing order. False when one of them cannot be a layer of
// the mesh: turned, not covering the whole view, or without its pixels.
bool collectLayers(const SceneObject& o, const DrawSpace& space, DrawShift shift, const SDL_Rect& view,
                   std::vector<Layer>& out) {
    if (!o.activeSelf() || o.destroyed()) return true;
    // Blended objects move with their drawn pose, as the renderer draws them.
    if (const auto* blend = o.getComponent<DrawBlend>()) shift = DrawShift::of(o, *blend);
    for (const auto& c : o.components()) {
        const auto* image = dynamic_cast<const Image*>(c.get());
        if (!image) continue;
        const std::optional<ImageQuad> quad = placeImage(o, *image, space, {}, shift);
        if (!quad) continue;
        Layer layer{*quad, image->sprite.get()};
        if (std::fabs(quad->degrees) > 1e-4f || quad->w == 0 || quad->h == 0) return false;
        const float x0 = static_cast<float>(view.x), y0 = static_cast<float>(view.y);
        const float x1 = x0 + static_cast<float>(view.w), y1 = y0 + static_cast<float>(view.h);
        if (!layer.covers(x0, y0) || !layer.covers(x1, y1)) return false;
        if (layer.sprite &&
            (layer.sprite->width <= 0 || layer.sprite->height <= 0 ||
             layer.sprite->rgba.size() < static_cast<std::size_t>(layer.sprite->width) *
                                             static_cast<std::size_t>(layer.sprite->height) * 4))
            return false;
        out.push_back(layer);
    }
    for (const auto& child : o.children())
        if (!collectLayers(*child, space, shift, view, out)) return false;
    return true;
}

Rgb colourAt(Color background, const std::vector<Layer>& layers, float x, float y) {
    Rgb out{background.r, background.g, background.b};
    for (const Layer& layer : layers) {
        Rgb c;
        float a = 0;
        layer.sample(x, y, c, a);
        out = {out.r + (c.r - out.r) * a, out.g + (c.g - out.g) * a, out.b + (c.b - out.b) * a};
    }
    return out;
}

Uint8 byte(float v) {
    return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f));
}

// The mesh's cells in output pixels, tried from the coarsest: the fewer the triangles, the less
// the renderer has to set up, and the first grid that holds the layers' detail is kept.
struct Cell {
    int width, height;
};
constexpr Cell kCells[] = {{90, 40}, {60, 24}, {45, 16}, {30, 12}, {20, 8}};
constexpr float kMostError = 3.0f / 255.0f;

// Takes the layers' colours at the corners of a grid of `cell`s over the view; false when the
// middle of some cell would show more than kMostError off its true colour.
bool meshOf(Color background, const std::vector<Layer>& layers, const SDL_Rect& view, const SDL_Rect& reach,
            Cell cell, std::vector<SDL_Vertex>& vertices, std::vector<int>& indices) {
    const int columns = std::max(1, (view.w + cell.width - 1) / cell.width);
    const int rows = std::max(1, (view.h + cell.height - 1) / cell.height);
    auto xAt = [&](int i) { return static_cast<float>(view.x) + static_cast<float>(view.w) * i / columns; };
    auto yAt = [&](int j) { return static_cast<float>(view.y) + static_cast<float>(view.h) * j / rows; };
    auto at = [&](int i, int j) { return static_cast<std::size_t>(j * (columns + 1) + i); };

    std::vector<Rgb> corners(static_cast<std::size_t>((columns + 1) * (rows + 1)));
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= columns; ++i) corners[at(i, j)] = colourAt(background, layers, xAt(i), yAt(j));
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < columns; ++i) {
            const Rgb want =
                colourAt(background, layers, (xAt(i) + xAt(i + 1)) / 2, (yAt(j) + yAt(j + 1)) / 2);
            const Rgb &a = corners[at(i, j)], &b = corners[at(i + 1, j)], &c = corners[at(i, j + 1)],
                      &d = corners[at(i + 1, j + 1)];
            // The middle of a cell lies on the diagonal shared by its two triangles.
            const Rgb mid{(b.r + c.r) / 2, (b.g + c.g) / 2, (b.b + c.b) / 2};
            const Rgb mean{(a.r + b.r + c.r + d.r) / 4, (a.g + b.g + c.g + d.g) / 4,
                           (a.b + b.b + c.b + d.b) / 4};
            for (const Rgb& got : {mid, mean})
                if (std::fabs(got.r - want.r) > kMostError || std::fabs(got.g - want.g) > kMostError ||
                    std::fabs(got.b - want.b) > kMostError)
                    return false;
        }
    }
    // Past the view, out to `reach`, the grid gains a line on each side that has room, whose
    // corners repeat the colours of the view's edge beside them.
    const int left = reach.x < view.x ? 1 : 0, top = reach.y < view.y ? 1 : 0;
    const int right = reach.x + reach.w > view.x + view.w ? 1 : 0;
    const int bottom = reach.y + reach.h > view.y + view.h ? 1 : 0;
    const int lineColumns = columns + 1 + left + right, lineRows = rows + 1 + top + bottom;
    auto lineX = [&](int i) {
        if (i < left) return static_cast<float>(reach.x);
        if (i - left > columns) return static_cast<float>(reach.x + reach.w);
        return xAt(i - left);
    };
    auto lineY = [&](int j) {
        if (j < top) return static_cast<float>(reach.y);
        if (j - top > rows) return static_cast<float>(reach.y + reach.h);
        return yAt(j - top);
    };
    vertices.clear();
    indices.clear();
    for (int j = 0; j < lineRows; ++j) {
        for (int i = 0; i < lineColumns; ++i) {
            const Rgb& c = corners[at(std::clamp(i - left, 0, columns), std::clamp(j - top, 0, rows))];
            vertices.push_back({{lineX(i), lineY(j)}, {byte(c.r), byte(c.g), byte(c.b), 255}, {0, 0}});
        }
    }
    for (int j = 0; j + 1 < lineRows; ++j) {
        for (int i = 0; i + 1 < lineColumns; ++i) {
            const int a = j * lineColumns + i, b = a + 1, c = a + lineColumns, d = c + 1;
            indices.insert(indices.end(), {a, b, c, b, d, c});
        }
    }
    return true;
}

}  // namespace

std::uint64_t CameraBackdrop::fingerprint(const Camera& camera, const SDL_Rect& view) {
    Fingerprint f;
    f.add(std::uint64_t(std::uint32_t(view.x)) << 32 | std::uint32_t(view.y));
    f.add(std::uint64_t(std::uint32_t(view.w)) << 32 | std::uint32_t(view.h));
    f.add(camera.background);
    f.add(camera.viewHeight);
    const Transform& t = camera.object().transform();
    f.add(t.worldRotation());
    f.add(t.worldScale().x);
    f.add(t.worldScale().y);
    if (!addTree(f, camera.object(), true)) return 0;
    return f.h ? f.h : 1;
}

bool CameraBackdrop::bake(const Camera& camera, const DrawSpace& space, const SDL_Rect& view,
                          const SDL_Rect& reach, std::uint64_t key) {
    key_ = 0;
    std::vector<Layer> layers;
    if (view.w <= 0 || view.h <= 0 || !collectLayers(camera.object(), space, {}, view, layers)) return false;
    for (const Cell& cell : kCells)
        if (meshOf(camera.background, layers, view, reach, cell, vertices_, indices_)) {
            mesh_ = true;
            key_ = key;
            return true;
        }
    return false;
}

SDL_Texture* CameraBackdrop::remake(SDL_Renderer* renderer, std::uint64_t key, const SDL_Rect& view) {
    key_ = 0;
    mesh_ = false;
    if (unsupported_ || view.w <= 0 || view.h <= 0) return nullptr;
    if (!texture_ || width_ != view.w || height_ != view.h) {
        texture_.reset(
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, view.w, view.h));
        if (!texture_) {
            unsupported_ = true;  // drawn layer by layer from now on
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
        width_ = view.w;
        height_ = view.h;
    }
    key_ = key;
    return texture_.get();
}

void CameraBackdrop::draw(SDL_Renderer* renderer, const SDL_Rect& view, const SDL_Rect& reach) const {
    if (mesh_) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        return;
    }
    SDL_RenderCopy(renderer, texture_.get(), nullptr, &view);
    // Each bar is the view's edge row (or column) beside it, drawn out to the reach.
    const int viewRight = view.x + view.w, viewBottom = view.y + view.h;
    const int reachRight = reach.x + reach.w, reachBottom = reach.y + reach.h;
    const struct Strip {
        SDL_Rect from, to;
    } strips[] = {
        {{0, 0, view.w, 1}, {view.x, reach.y, view.w, view.y - reach.y}},
        {{0, view.h - 1, view.w, 1}, {view.x, viewBottom, view.w, reachBottom - viewBottom}},
        {{0, 0, 1, view.h}, {reach.x, view.y, view.x - reach.x, view.h}},
        {{view.w - 1, 0, 1, view.h}, {viewRight, view.y, reachRight - viewRight, view.h}},
    };
    for (const Strip& strip : strips)
        if (strip.to.w > 0 && strip.to.h > 0)
            SDL_RenderCopy(renderer, texture_.get(), &strip.from, &strip.to);
}

}  // namespace mw::sdl

#include "platform/sdl/camera_backdrop.h"

#include <bit>
#include <cstring>

#include "platform/particles/particle_emitter.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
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

}  // namespace

std::uint64_t CameraBackdrop::fingerprint(const Camera& camera, int w, int h) {
    Fingerprint f;
    f.add(std::uint64_t(w) << 32 | std::uint32_t(h));
    f.add(camera.background);
    f.add(camera.viewHeight);
    const Transform& t = camera.object().transform();
    f.add(t.worldRotation());
    f.add(t.worldScale().x);
    f.add(t.worldScale().y);
    if (!addTree(f, camera.object(), true)) return 0;
    return f.h ? f.h : 1;
}

SDL_Texture* CameraBackdrop::remake(SDL_Renderer* renderer, std::uint64_t key, int w, int h) {
    key_ = 0;
    if (unsupported_ || w <= 0 || h <= 0) return nullptr;
    if (!texture_ || width_ != w || height_ != h) {
        texture_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h));
        if (!texture_) {
            unsupported_ = true;  // drawn layer by layer from now on
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeNearest);
        width_ = w;
        height_ = h;
    }
    key_ = key;
    return texture_.get();
}

}  // namespace mw::sdl

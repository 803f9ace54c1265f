/*
 * Draws the game's current frame in a hidden window and saves it to a file. The window is made on
 * the first capture and reused; if making it fails, that is remembered and later captures only log
 * a warning.
 */
#include "app/offscreen_screenshot.h"

#include <exception>

#include "platform/device/log.h"
#include "platform/scene/runtime.h"

#if MOONWARD_HAS_SDL
#include "platform/sdl/window.h"
#endif

namespace mw {

#if MOONWARD_HAS_SDL
struct OffscreenScreenshot::Impl {
    explicit Impl(const sdl::WindowOptions& options) : window(options) {}
    sdl::Window window;
};
#else
// Empty, but still needed: unique_ptr must see a complete type to delete it.
struct OffscreenScreenshot::Impl {};
#endif

OffscreenScreenshot::OffscreenScreenshot(int width, int height) : width_(width), height_(height) {}
OffscreenScreenshot::~OffscreenScreenshot() = default;

bool OffscreenScreenshot::capture(Runtime& runtime, const std::string& path) {
    if (unavailable_) {
        Log::warning("screenshot " + path + ": skipped, there is no offscreen renderer");
        return false;
    }
#if MOONWARD_HAS_SDL
    if (!impl_) {
        try {
            sdl::WindowOptions options;
            options.width = width_;
            options.height = height_;
            options.offscreen = true;
            options.audio = false;
            impl_ = std::make_unique<Impl>(options);
        } catch (const std::exception& e) {
            // Set before returning, so a failed start is not tried again for each screenshot.
            unavailable_ = true;
            Log::warning("screenshot " + path + ": skipped, no offscreen renderer (" + e.what() + ")");
            return false;
        }
    }
    impl_->window.render(runtime);
    // Saved before present, because SDL does not promise that the drawn picture survives
    // presenting.
    const bool saved = impl_->window.saveScreenshot(path);
    impl_->window.present();
    if (!saved) Log::warning("screenshot " + path + ": the picture could not be written");
    return saved;
#else
    (void)runtime;
    unavailable_ = true;
    Log::warning("screenshot " + path + ": skipped, this build has no SDL front end");
    return false;
#endif
}

}  // namespace mw

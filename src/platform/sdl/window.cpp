#include "platform/sdl/window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/device/device.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/font_lookup.h"
#include "platform/sdl/frame_capture.h"
#include "platform/sdl/input_mapping.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/window_fit.h"

namespace mw::sdl {
namespace {

#ifdef __EMSCRIPTEN__
// In a page, fullscreen is the page's (the game's canvas follows the page's size, turned or not):
// SDL's own fullscreen of the canvas would leave it at a fixed size on the way back.
EM_JS(void, pageSetFullscreen, (int on), {
    try {
        const page = document.documentElement;
        const request = page.requestFullscreen || page.webkitRequestFullscreen;
        const asked =
            on ? (request ? request.call(page) : null)
               : (document.fullscreenElement && document.exitFullscreen ? document.exitFullscreen() : null);
        if (asked && asked.catch) asked.catch(function(){});
    } catch (e) {
    }
});
EM_JS(int, pageIsFullscreen, (), { return document.fullscreenElement ? 1 : 0; });
EM_JS(int, pageHasWebGL, (), {
    try {
        const probe = document.createElement("canvas");
        return probe.getContext("webgl2") || probe.getContext("webgl") ? 1 : 0;
    } catch (e) {
        return 0;
    }
});
#endif

// SDL's video and event systems for as long as the window lives. The game-controller systems can
// stall start-up for a moment, so they start once the first frame is on the screen.
struct SdlSession {
    explicit SdlSession(bool offscreen) : offscreen(offscreen) {
        if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // A touch also arrives as a mouse click; the input mapping takes it from the touch alone.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            throw std::runtime_error(std::string("SDL video could not start: ") + SDL_GetError());
    }
    ~SdlSession() {
        if (controllers) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        // A window opened later in the same run picks its own video driver again.
        if (offscreen) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    bool offscreen;
    bool controllers = false;
};

// The title bar and borders the window manager draws around the window.
WindowFrame frameOf(SDL_Window* window) {
    WindowFrame f;
    // Before the window manager has framed the window this fails and leaves zeros: no frame.
    SDL_GetWindowBordersSize(window, &f.top, &f.left, &f.bottom, &f.right);
    return f;
}

RendererHandle makeRenderer(SDL_Window* window, bool offscreen) {
    const Uint32 accelerated =
        SDL_RENDERER_ACCELERATED | (offscreen ? 0u : Uint32{SDL_RENDERER_PRESENTVSYNC});
    if (RendererHandle r{SDL_CreateRenderer(window, -1, accelerated)}) return r;
    Log::info(std::string("No accelerated renderer (") + SDL_GetError() + "), drawing in software");
    if (RendererHandle r{SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)}) return r;
    throw std::runtime_error(std::string("No renderer could be made: ") + SDL_GetError());
}

}  // namespace

DisplayAhead::DisplayAhead() {
    started_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_Rect usable{0, 0, 0, 0};
    if (started_ && (SDL_GetDisplayUsableBounds(0, &usable) == 0 || SDL_GetDisplayBounds(0, &usable) == 0)) {
        width = usable.w;
        height = usable.h;
    }
}

DisplayAhead::~DisplayAhead() {
    if (!started_) return;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

struct Window::Impl {
    explicit Impl(WindowOptions o) : options(std::move(o)), session(options.offscreen) {
        // A display that cannot be reached makes SDL fall back to a driver where nothing is seen:
        // the game would play to nobody. A driver the player chose is taken at its word.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
        if (!options.offscreen && driver && !(chosen && *chosen) &&
            (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0))
            throw std::runtime_error("the display could not be reached (only SDL's " + std::string(driver) +
                                     " video, where nothing is seen, started)");
        Uint32 flags =
            SDL_WINDOW_RESIZABLE | Uint32{options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN};
#ifdef __EMSCRIPTEN__
        // The page's canvas takes its size from the page; drawn at the screen's own pixels, so
        // a phone shows it sharp. Without WebGL the game is drawn in software into a picture of
        // the page's size, which the browser stretches over the whole canvas.
        if (pageHasWebGL()) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
        // The window opens where it belongs: making an accelerated renderer can open it again
        // at the place it was created, whatever it was moved to in between.
        const std::optional<DesktopRect> first =
            options.offscreen ? std::nullopt : placeOn(displayToOpenOn());
        const auto open = [&](Uint32 kind) {
            return SDL_CreateWindow(options.title.c_str(), first ? first->x : int{SDL_WINDOWPOS_CENTERED},
                                    first ? first->y : int{SDL_WINDOWPOS_CENTERED},
                                    first ? first->w : (options.width > 0 ? options.width : 540),
                                    first ? first->h : (options.height > 0 ? options.height : 960), kind);
        };
#ifndef __EMSCRIPTEN__
        // A window made for OpenGL from the start is not built again by the accelerated renderer:
        // that rebuild hides and shows it, which a busy machine can deliver as a lost focus that
        // opens the game on its pause card. Without OpenGL, a plain window takes the software renderer.
        if (!options.offscreen) window.reset(open(flags | SDL_WINDOW_OPENGL));
#endif
        if (!window) window.reset(open(flags));
        if (!window)
            throw std::runtime_error(std::string("The window could not be opened: ") + SDL_GetError());
        SDL_SetWindowMinimumSize(window.get(), kSmallestWindowWidth, kSmallestWindowHeight);
        renderer = makeRenderer(window.get(), options.offscreen);
        if (!options.offscreen) {
            place();
            // Fullscreen waits for the window manager's frame: the way back out of it is the
            // place the window manager saw the window at, which only then is the remembered one.
            fullscreenWhenSettled = options.remembered && options.remembered->fullscreen;
        }
        if (options.icon) setIcon(*options.icon);
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer.get(), &info) == 0 && info.name) rendererName = info.name;
        int shownW = 0, shownH = 0;
        SDL_GetWindowSize(window.get(), &shownW, &shownH);
        Log::info("Window " + std::to_string(shownW) + "x" + std::to_string(shownH) + " (" +
                  SDL_GetCurrentVideoDriver() + ", " + rendererName + ")");
        scene = std::make_unique<SceneRenderer>(renderer.get(), findSystemFonts());
        updateScreen();
    }

    // The display the window opens on: the one it was left on, else the first.
    int displayToOpenOn() const {
        if (!options.remembered) return 0;
        const SDL_Point corner{options.remembered->x, options.remembered->y};
        return std::max(0, SDL_GetPointDisplayIndex(&corner));
    }

    // Where the window goes on a display: as remembered, or fitted to it; nothing when the
    // command line asked for a size (SDL centres it).
    std::optional<DesktopRect> placeOn(int display, const WindowFrame& frame = {}) const {
        if (!options.remembered && options.width > 0 && options.height > 0) return std::nullopt;
        SDL_Rect bounds{0, 0, 540, 960};
        if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) SDL_GetDisplayBounds(display, &bounds);
        const DesktopRect usable{bounds.x, bounds.y, bounds.w, bounds.h};
        if (!options.remembered) return fitPortraitWindow(usable, frame);
        const WindowGeometry& g = *options.remembered;
        return keepWindowInside({g.x, g.y, g.width, g.height}, usable, frame);
    }

    // Once the window is up: its place with the window manager's frame inside the display.
    void place() {
        const auto r = placeOn(std::max(0, SDL_GetWindowDisplayIndex(window.get())), frameOf(window.get()));
        if (!r) return;
        SDL_SetWindowSize(window.get(), r->w, r->h);
        SDL_SetWindowPosition(window.get(), r->x, r->y);
        windowed = {r->x, r->y, r->w, r->h};
    }

    // The window manager frames the window a moment after it opens: as soon as the title bar is
    // known, the window is placed again so that it fits with it, and goes fullscreen if it was
    // left so. Not once the player could have moved it or switched fullscreen; without a window
    // manager no frame ever comes, and after a moment the window stays as it is.
    void settle() {
        if (framesToSettle <= 0) return;
        --framesToSettle;
        if (isFullscreen()) {
            framesToSettle = 0;
            fullscreenWhenSettled = false;
            return;
        }
        const WindowFrame f = frameOf(window.get());
        const bool framed = f.top != 0 || f.left != 0 || f.bottom != 0 || f.right != 0;
        if (!framed && framesToSettle > 0) return;
        framesToSettle = 0;
        if (framed) place();
        if (fullscreenWhenSettled) setFullscreen(true);
        fullscreenWhenSettled = false;
    }

    void setIcon(const Sprite& icon) {
        if (icon.width <= 0 || icon.height <= 0 ||
            icon.rgba.size() <
                static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height) * 4)
            return;
        SurfaceHandle surface{SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()),
                                                                 icon.width, icon.height, 32, icon.width * 4,
                                                                 kRgbaFormat)};
        if (surface) SDL_SetWindowIcon(window.get(), surface.get());
    }

    void setFullscreen(bool on) {
        if (on == isFullscreen()) return;
#ifdef __EMSCRIPTEN__
        pageSetFullscreen(on ? 1 : 0);
        return;
#endif
        if (on) rememberWindowed();
        if (SDL_SetWindowFullscreen(window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            Log::warning(std::string("Fullscreen could not be changed: ") + SDL_GetError());
        } else if (!on && windowed.w > 0 && windowed.h > 0) {
            // Back where it was: a desktop without a window manager to restore it would leave
            // the window its own size while SDL still thought it as large as the screen.
            SDL_SetWindowSize(window.get(), windowed.w, windowed.h);
            SDL_SetWindowPosition(window.get(), windowed.x, windowed.y);
        }
        updateScreen();
    }
    bool isFullscreen() const {
#ifdef __EMSCRIPTEN__
        return pageIsFullscreen() != 0;
#endif
        return (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    }

    // The windowed place, kept while fullscreen so that the way back (and the next start) finds it.
    void rememberWindowed() {
        const Uint32 flags = SDL_GetWindowFlags(window.get());
        if (flags & (SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) return;
        SDL_GetWindowPosition(window.get(), &windowed.x, &windowed.y);
        SDL_GetWindowSize(window.get(), &windowed.w, &windowed.h);
    }

    // The game controllers, once: opening them can take a moment, so the first frame is shown first.
    void startControllers() {
        if (session.controllers || options.offscreen) return;
        session.controllers = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::info(std::string("No game controllers: ") + SDL_GetError());
    }

    // The letterboxed screen in window coordinates, as the pointer sees it.
    void updateScreen() {
        int w = 0, h = 0;
        SDL_GetWindowSize(window.get(), &w, &h);
        windowWidth = w;
        windowHeight = h;
        screen = fitLetterbox(w, h);
    }

    bool readFrame() {
        if (!framePending) {
            Log::warning("No frame to read: nothing was rendered since the last present");
            return false;
        }
        return capture.grab(renderer.get());
    }

    WindowOptions options;
    SdlSession session;  // first in, last out: everything below is SDL's
    WindowHandle window;
    RendererHandle renderer;
    std::string rendererName = "unknown";
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<AudioOutput> audio;
    InputMapping input;
    FrameCapture capture;
    Letterbox screen;
    int windowWidth = 0, windowHeight = 0;
    SDL_Rect windowed{};      // the place and size out of fullscreen
    int framesToSettle = 30;  // frames in which the window manager's frame may still arrive
    bool fullscreenWhenSettled = false;
    bool framePending = false;  // the back buffer holds the last rendered frame
    bool closed = false;
};

Window::Window(WindowOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Window::~Window() {
    // The sound stops before anything it could reach goes away.
    if (impl_) impl_->audio.reset();
}

bool Window::pumpEvents(Runtime& runtime) {
    Impl& w = *impl_;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            w.closed = true;
        } else if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
            Log::info(event.type == SDL_RENDER_DEVICE_RESET
                          ? "The renderer lost its textures: uploaded again"
                          : "The renderer lost its drawn textures: drawn again");
            w.scene->texturesLost(event.type == SDL_RENDER_DEVICE_RESET);
        } else if (event.type == SDL_WINDOWEVENT) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) w.closed = true;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) w.updateScreen();
            if (event.window.event == SDL_WINDOWEVENT_MOVED ||
                event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                w.rememberWindowed();
            // Focus and minimising reach the game: they pause it.
            w.input.handle(event, runtime.input(), w.screen, w.windowWidth, w.windowHeight);
        } else if (event.type == SDL_KEYDOWN && !event.key.repeat &&
                   (event.key.keysym.sym == SDLK_F11 ||
                    (event.key.keysym.sym == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT)))) {
            // The window's own keys: they never press a button of the game.
            w.setFullscreen(!w.isFullscreen());
        } else {
            w.input.handle(event, runtime.input(), w.screen, w.windowWidth, w.windowHeight);
        }
    }
    w.input.endOfEvents(runtime.input());
    // Minimised or hidden, the window runs no frames, so the game cannot pause its own sound:
    // the device holds it until the window is back (and the game is on its pause card).
    if (w.audio) w.audio->hold(!shown());
    // A minimised window has no screen; the game keeps the size it last had.
    if (w.screen.w > 0 && w.screen.h > 0) runtime.input().setScreenSize(w.screen.w, w.screen.h);
    return !w.closed;
}

void Window::discardEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            impl_->updateScreen();
    }
}

bool Window::shown() const {
    const Uint32 flags = SDL_GetWindowFlags(impl_->window.get());
    return (flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

void Window::render(Runtime& runtime) {
    Impl& w = *impl_;
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(w.renderer.get(), &width, &height) != 0) return;
    w.scene->draw(runtime, width, height);
    w.framePending = true;
}

void Window::followVibrations(const Device& device) {
    impl_->input.followVibrations(device.vibrations());
}

void Window::present() {
    Impl& w = *impl_;
    if (w.options.offscreen) {
        // Nobody sees an offscreen window: the frame stays on the back buffer for a screenshot.
        SDL_RenderFlush(w.renderer.get());
        return;
    }
    SDL_RenderPresent(w.renderer.get());
    w.framePending = false;
    w.settle();
    w.startControllers();
}

void Window::setFullscreen(bool on) {
    impl_->setFullscreen(on);
}

bool Window::fullscreen() const {
    return impl_->isFullscreen();
}

WindowGeometry Window::geometry() const {
    Impl& w = *impl_;
    w.rememberWindowed();
    return {w.windowed.x, w.windowed.y, w.windowed.w, w.windowed.h,
            w.isFullscreen() || w.fullscreenWhenSettled};
}

void Window::finishDrawing() {
    // Reading a pixel back cannot happen before the drawing that made it.
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(impl_->renderer.get(), &one, SDL_PIXELFORMAT_RGBA8888, &pixel, 4);
}

bool Window::saveScreenshot(const std::string& path) {
    if (!impl_->readFrame()) {
        Log::warning("No screenshot written to " + path);
        return false;
    }
    return impl_->capture.savePng(path);
}

std::optional<Sprite> Window::lastFrame() {
    if (!impl_->readFrame()) return std::nullopt;
    return impl_->capture.toSprite();
}

void Window::setIcon(const Sprite& icon) {
    impl_->setIcon(icon);
}

void Window::attachAudio(AudioMixer& mixer) {
    // The device opens only now, so that opening it never holds back the window.
    if (impl_->options.audio && !impl_->audio) impl_->audio = std::make_unique<AudioOutput>();
    if (impl_->audio) impl_->audio->attach(&mixer);
}

void Window::detachAudio() {
    if (impl_->audio) impl_->audio->attach(nullptr);
}

void Window::recordLayout(FrameLayout* layout) {
    impl_->scene->recordLayout(layout);
}

void Window::drawEachApart(bool apart) {
    impl_->scene->drawEachApart(apart);
}

std::size_t Window::drawCalls() const {
    return impl_->scene->drawCalls();
}

std::string Window::rendererName() const {
    return impl_->rendererName;
}

}  // namespace mw::sdl

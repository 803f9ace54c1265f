#include "app/window_loop.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <memory>
#include <thread>

#include "app/autoplay.h"
#include "game/settings_keys.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/storage/settings.h"

#if MOONWARD_HAS_SDL
#include "platform/sdl/font_lookup.h"
#include "platform/sdl/message_box.h"
#include "platform/sdl/window.h"
#endif

namespace mw {

namespace {
constexpr const char* kHeadlessHint =
    "To play without a display, run it headless: moonward --headless --autoplay (or --script FILE).";

}  // namespace

#if MOONWARD_HAS_SDL

namespace {
bool environmentSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// With no display to show on, video would quietly fall back to an invisible offscreen window
// and the game would run where nobody sees it. A chosen video driver is taken at its word.
bool displayAvailable() {
    return environmentSet("DISPLAY") || environmentSet("WAYLAND_DISPLAY") ||
           environmentSet("SDL_VIDEODRIVER");
}
}  // namespace

ScreenAhead screenAhead() {
    ScreenAhead ahead;
    if (!displayAvailable()) return ahead;
    auto display = std::make_shared<sdl::DisplayAhead>();
    ahead.width = display->width;
    ahead.height = display->height;
    ahead.keep = std::move(display);
    return ahead;
}

void findFontsAhead() {
#ifndef __EMSCRIPTEN__
    if (displayAvailable()) sdl::findSystemFontsAhead();
#endif
}

bool askToPlayWithoutSaving(const std::string& message) {
    if (!displayAvailable()) return false;
    // The reason reads as a log line ("another Moonward is ..."); in a box of its own it starts a sentence.
    std::string text = message;
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return sdl::askChoice("Moonward", text + "\n\nPlay without saving progress?", "Play without saving",
                          "Quit");
}

int runWindowLoop(Runtime& runtime, Autoplay& autoplay, const WindowLoopOptions& options) {
    using Clock = std::chrono::steady_clock;
    // A frame never shorter than this, so a renderer without vertical sync does not spin the CPU.
    constexpr auto kShortestFrame = std::chrono::microseconds(1'000'000 / 240);
    constexpr auto kHiddenPause = std::chrono::milliseconds(50);

    Settings& settings = runtime.settings();
    sdl::WindowOptions windowOptions;
    windowOptions.width = options.width.value_or(0);
    windowOptions.height = options.height.value_or(0);
    if (!options.width && setting::window_w.stored(settings) && setting::window_h.stored(settings))
        windowOptions.remembered =
            sdl::WindowGeometry{setting::window_x.read(settings), setting::window_y.read(settings),
                                setting::window_w.read(settings), setting::window_h.read(settings),
                                setting::window_fullscreen.read(settings) != 0};
    if (!displayAvailable()) {
        std::fprintf(stderr,
                     "moonward: cannot open the game window: there is no display (DISPLAY is not set)\n%s\n",
                     kHeadlessHint);
        return 1;
    }
    std::unique_ptr<sdl::Window> window;
    try {
        window = std::make_unique<sdl::Window>(windowOptions);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "moonward: cannot open the game window: %s\n%s\n", e.what(), kHeadlessHint);
        return 1;
    }

    const std::function<void()> render = [&] { window->render(runtime); };
    const std::function<void(Runtime&)> draw = [&](Runtime& shown) { window->render(shown); };
    const auto start = Clock::now();
    // The seconds of --quit-after are seconds of play: they count from the first frame shown, so
    // a slow start (the art book still being drawn on a busy machine) does not eat into them.
    auto played = start;
    auto last = start;
    long long frames = 0;
    while (window->pumpEvents(runtime) && !runtime.device().quitRequested()) {
        if (!window->shown()) {
            // Minimised or hidden, as a phone app in the background: the game waits, nothing is
            // drawn, and the loop sleeps instead of spinning. On return the time away is not a frame.
            std::this_thread::sleep_for(kHiddenPause);
            last = Clock::now();
            if (options.quitAfter >= 0 &&
                std::chrono::duration<double>(last - played).count() >= options.quitAfter)
                break;
            continue;
        }
        const auto now = Clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (autoplay.enabled()) autoplay.beforeFrame(runtime, dt);
        if (options.hooks.before) dt = options.hooks.before(dt);
        if (!(options.hooks.instead && options.hooks.instead(dt, draw))) runtime.step(dt, render);
        window->present();
        window->followVibrations(runtime.device());
        if (options.hooks.after) options.hooks.after();
        if (++frames == 1) {
            played = Clock::now();
            Log::info("First frame on the screen");
            // The music can start a moment after the first picture, and the icon can come then.
            window->attachAudio(runtime.audio());
            if (options.icon)
                if (const SpriteRef icon = options.icon()) window->setIcon(*icon);
            if (options.firstFrameShown) options.firstFrameShown();
        }
        if (runtime.device().quitRequested()) break;
        if (options.quitAfter >= 0 &&
            std::chrono::duration<double>(Clock::now() - played).count() >= options.quitAfter)
            break;
        const auto spent = Clock::now() - now;
        if (spent < kShortestFrame) std::this_thread::sleep_for(kShortestFrame - spent);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    Log::info(std::to_string(frames) + " frames shown in " + plainNumber(seconds) + " s");
    // The window's place for the next start (only what changed is written). A size asked on
    // the command line is for this run only.
    if (options.width) return 0;
    const sdl::WindowGeometry g = window->geometry();
    const int values[] = {g.x, g.y, g.width, g.height, g.fullscreen ? 1 : 0};
    for (std::size_t i = 0; i < std::size(values); ++i)
        if (!kWindowKeys[i].stored(settings) || kWindowKeys[i].read(settings) != values[i])
            kWindowKeys[i].write(settings, values[i]);
    return 0;
}

#else

ScreenAhead screenAhead() {
    return {};
}

void findFontsAhead() {}

bool askToPlayWithoutSaving(const std::string&) {
    return false;
}

int runWindowLoop(Runtime&, Autoplay&, const WindowLoopOptions&) {
    std::fprintf(stderr, "moonward: this build has no window (it was built without SDL).\n%s\n",
                 kHeadlessHint);
    return 1;
}

#endif

}  // namespace mw

// Built only for the web; the desktop has the window loop and the headless driver.
#ifdef __EMSCRIPTEN__
#include "app/browser_loop.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <string>

#include "app/driver.h"
#include "app/log_output.h"
#include "platform/device/device.h"
#include "platform/device/log.h"
#include "platform/sdl/window.h"
#include "record/progress_bundle.h"
#include "scenes/art/game_art.h"
#include "scenes/game_scenes.h"
#include "scenes/sounds/game_sounds.h"

// What the page hears from the game.
EM_JS(void, pageFirstFrame, (), {
    if (Module.onFirstFrame) Module.onFirstFrame();
});
// The book is kept (written this time, or read back): the page stores it and lets go of its copy.
EM_JS(void, pageArtSettled, (), {
    if (Module.onArtSettled) Module.onArtSettled();
});
EM_JS(void, pageGameStopped, (), {
    if (Module.onGameStopped) Module.onGameStopped();
});
// The game vibrated: the page buzzes the phone where the browser can.
EM_JS(void, pageVibrate, (int ms), {
    if (Module.onVibrate) Module.onVibrate(ms);
});
// The pause card's Export and Import progress: the page starts the download, or opens the file
// picker, whose file comes back through moonward_import_progress. A press is handled in the
// frame after it, in the same moment as the player's tap for the browser (whose transient
// activation a file picker needs).
EM_JS(void, pageExportProgress, (), {
    if (Module.onExportProgress) Module.onExportProgress();
});
EM_JS(void, pageImportProgress, (), {
    if (Module.onImportProgress) Module.onImportProgress();
});
EM_JS(void, pageFrameStats, (double frames, double meanMs, double slowestMs),
      { Module.frameStats = {frames : frames, meanMs : meanMs, slowestMs : slowestMs}; });
// A page the player has left (another tab, another app, the phone locked) runs no frame; its
// hide and its show then reach the game in the same batch of events, as a window's start-up
// does. The page notes the hide itself, and the first frame back hears whether it was away.
EM_JS(void, pageWatchVisibility, (), {
    document.addEventListener(
        "visibilitychange", function() {
            if (document.hidden) Module.pageWasHidden = true;
        });
});
EM_JS(int, pageBackFromHidden, (), {
    if (!Module.pageWasHidden || document.hidden) return 0;
    Module.pageWasHidden = false;
    return 1;
});

// One side of the game's canvas in the screen's pixels (1: across, 0: down), 0 without a canvas.
EM_JS(int, pageCanvasSide, (int across), {
    const canvas = Module.canvas;
    if (!canvas) return 0;
    const box = canvas.getBoundingClientRect();
    return Math.round((across ? box.width : box.height) * (window.devicePixelRatio || 1));
});

EM_JS(int, pageTurns, (), { return navigator.maxTouchPoints > 0 ? 1 : 0; });

EM_JS(int, pagePrefersReducedMotion, (),
      { return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0; });

namespace mw {

// The page's data folder (page.js mounts the browser's storage there).
constexpr const char* kPageDataFolder = "/data";

namespace {

using Clock = std::chrono::steady_clock;
// How long a scripted turn may run frames before it draws one and hands the browser back.
constexpr auto kScriptTurn = std::chrono::milliseconds(12);
// The first frame after the page was away is one ordinary frame long: the time away is no frame.
constexpr float kFrameBack = 1.0f / 60.0f;

class BrowserLoop {
public:
    explicit BrowserLoop(std::unique_ptr<Session> session)
        : session_(std::move(session)), hooks_(session_->hooks()), window_(sdl::WindowOptions{}) {
        // The screen's shake starts as the system's motion setting asks, until the player picks.
        session_->runtime().device().setPrefersReducedMotion(pagePrefersReducedMotion() != 0);
        // The page downloads the progress and picks a file to bring in: the pause card offers both.
        session_->runtime().device().offerProgressFiles();
        // The browser takes pictures of the page itself (the test asks it through DevTools).
        session_->driver().setScreenshotHook([](const std::string& path) {
            Log::info("screenshot " + path + ": skipped, the browser takes the page's pictures");
        });
    }

    void queue(const std::vector<ScriptCommand>& commands) { session_->driver().queue(commands); }

    // The state as a script's `state` prints it, read between frames: unlike a script, reading
    // it takes no frame and lets none of the player's input go.
    const std::string& state() {
        state_ = singleLine(describeState(session_->runtime()));
        return state_;
    }

    // One turn of the browser's frame loop.
    void frame() {
        if (stopped_) return;
        // A book drawn this time is kept for the next visit once the first picture is up; the
        // browser stores it while the game plays on.
        if (frames_ == 1) {
            keepArtBook();
            pageArtSettled();
        }
        // The music loop, the longest sound to make, comes next (a page is silent until the first
        // tap anyway; the game's music source takes it when it is done): it reuses the memory the
        // book's writing has just let go, which a page never hands back.
        // So does the sound output: the browser makes its audio a moment after the first picture.
        if (frames_ == 2) {
            makeGameMusicAhead();
            window_.attachAudio(session_->runtime().audio());
        }
        const auto now = Clock::now();
        const bool back = pageBackFromHidden() != 0;
        float dt = std::chrono::duration<float>(now - last_).count();
        if (back) dt = std::min(dt, kFrameBack);
        last_ = now;
        Runtime& runtime = session_->runtime();
        Driver& driver = session_->driver();
        Autoplay& autoplay = session_->autoplay();
        const std::function<void()> render = [this] { window_.render(session_->runtime()); };
        const std::function<void(Runtime&)> draw = [this](Runtime& shown) { window_.render(shown); };
        // Between scripts the game plays on under the player's hands, the bot restarting as in
        // the window; a script decides for itself, as headless.
        autoplay.setRestartAfterGameOver(!driver.scriptPending());
        if (driver.scriptPending()) {
            // The script steers; what the player does meanwhile is let go.
            window_.discardEvents();
            runtime.input().setScreenSize(driver.options().screenWidth, driver.options().screenHeight);
            const auto deadline = now + kScriptTurn;
            for (bool more = true; more;) {
                const bool last = Clock::now() >= deadline;
                more = driver.advance(1, last ? render : std::function<void()>{});
                if (last) break;
            }
            if (driver.finished()) stop();
        } else {
            window_.pumpEvents(runtime);
            // The player left and came back: the game waits on its pause card, as a window's
            // does when it is put away.
            if (back) {
                runtime.input().focus(false);
                runtime.input().focus(true);
            }
            if (autoplay.enabled()) autoplay.beforeFrame(runtime, dt);
            const float seconds = hooks_.before ? hooks_.before(dt) : dt;
            // Left on the intro, the page plays the title screen's show as the window does.
            if (!(hooks_.instead && hooks_.instead(seconds, draw))) runtime.step(seconds, render);
            if (hooks_.after) hooks_.after();
        }
        window_.present();
        window_.followVibrations(runtime.device());
        if (const int count = runtime.device().vibrations(); count != vibrations_) {
            if (count > vibrations_) pageVibrate(Device::kVibrationMs);
            vibrations_ = count;
        }
        switch (runtime.device().takeProgressFileAsk()) {
            case Device::ProgressFileAsk::Export:
                pageExportProgress();
                break;
            case Device::ProgressFileAsk::Import:
                pageImportProgress();
                break;
            case Device::ProgressFileAsk::None:
                break;
        }
        noteFrame(now);
        if (runtime.device().quitRequested()) stop();
    }

private:
    // The page learns when the first picture is up, and every second how long frames take.
    void noteFrame(Clock::time_point began) {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
        if (frames_++ == 0) {
            pageFirstFrame();
        }
        busyMs_ += ms;
        slowestMs_ = std::max(slowestMs_, ms);
        if (++statFrames_ < 60) return;
        pageFrameStats(static_cast<double>(frames_), busyMs_ / statFrames_, slowestMs_);
        busyMs_ = slowestMs_ = 0;
        statFrames_ = 0;
    }

    // The game quit (the back key, a script's quit): the last picture stays and the page says so.
    void stop() {
        if (stopped_) return;
        halt();
        pageGameStopped();
    }

public:
    // No frame runs any more, so nothing is saved again: the page is about to start afresh.
    void halt() {
        stopped_ = true;
        std::cout.flush();
        emscripten_cancel_main_loop();
    }

private:
    std::unique_ptr<Session> session_;
    std::string state_;  // the last state read, alive until the next read
    FrameHooks hooks_;   // what goes around every frame of live play (the run's recorder)
    sdl::Window window_;
    Clock::time_point last_ = Clock::now();
    bool stopped_ = false;
    int vibrations_ = 0;  // the game's count of vibrations the page last followed
    std::uint64_t frames_ = 0;
    int statFrames_ = 0;
    double busyMs_ = 0, slowestMs_ = 0;
};

// The page's game, for as long as the page lives.
std::unique_ptr<BrowserLoop> page;

void pageFrame() {
    try {
        page->frame();
    } catch (const std::exception& e) {
        // A frame that throws is logged; the next one is tried (as a routine's error ends only it).
        Log::warning(std::string("A frame stopped by an error: ") + e.what());
    }
}

}  // namespace

PageCanvas pageCanvas() {
    return PageCanvas{pageCanvasSide(1), pageCanvasSide(0), pageTurns() != 0};
}

int startBrowserLoop(std::unique_ptr<Session> session, std::vector<ScriptCommand> script) {
    try {
        page = std::make_unique<BrowserLoop>(std::move(session));
        pageWatchVisibility();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "moonward: the game cannot be drawn in this browser: %s\n", e.what());
        return 1;
    }
    page->queue(script);
    // The browser calls every frame (0: at its own display rate); main() returns meanwhile.
    emscripten_set_main_loop(pageFrame, 0, 0);
    return 0;
}

}  // namespace mw

// The page's entry point for scripts: `Module.ccall('moonward_run_script', 'number',
// ['string'], [text])`. The commands run after those still queued. Returns 0, 2 for a script
// with bad lines (named on standard error, nothing of it runs), 1 before the game has started.
extern "C" EMSCRIPTEN_KEEPALIVE int moonward_run_script(const char* text) {
    if (!mw::page) return 1;
    const mw::Script script = mw::parseScript(text ? text : "");
    if (!script.ok()) {
        for (const auto& error : script.errors) std::cerr << "moonward: " << error.message() << '\n';
        return 2;
    }
    mw::page->queue(script.commands);
    return 0;
}

// The page's "Export progress": everything the player owns as one file's text (see
// record/progress_bundle.h), read from the data folder; empty when nothing is saved yet.
extern "C" EMSCRIPTEN_KEEPALIVE const char* moonward_export_progress() {
    static std::string text;
    const mw::ParsedProgressBundle read = mw::readProgressBundle(mw::kPageDataFolder);
    text = read.bundle ? mw::progressBundleText(*read.bundle) : std::string();
    if (!read.bundle) mw::Log::warning("The progress cannot be exported: " + read.error);
    return text.c_str();
}

// The page's "Import progress" of the file the page put at `path`: checked whole first (a damaged
// file changes nothing), then the game stops, so that it never saves over what comes in, and the
// files are stored through the game's own store; the page then starts the game again with them.
// Empty when stored, else the reason, in a player's words.
extern "C" EMSCRIPTEN_KEEPALIVE const char* moonward_import_progress(const char* path) {
    static std::string answer;
    const mw::FileRead file = mw::readWholeFile(path ? path : "", mw::kMaxProgressBundleBytes);
    if (file.status == mw::FileRead::Status::TooLarge) {
        answer = "it is too large for a progress file";
        return answer.c_str();
    }
    if (file.status != mw::FileRead::Status::Ok) {
        answer = "it cannot be read";
        return answer.c_str();
    }
    const mw::ParsedProgressBundle parsed = mw::parseProgressBundle(file.bytes);
    if (!parsed.bundle) {
        mw::Log::warning("The progress file is not imported: " + parsed.error);
        answer = parsed.error;
        return answer.c_str();
    }
    if (mw::page) mw::page->halt();
    answer = mw::storeProgressBundle(*parsed.bundle, mw::kPageDataFolder);
    if (answer.empty())
        mw::Log::info("Progress imported");
    else
        mw::Log::warning("The progress could not be imported: " + answer);
    return answer.c_str();
}

// The page's state read: `Module.ccall('moonward_state', 'string', [], [])`, one JSON line (an
// empty text before the game has started).
extern "C" EMSCRIPTEN_KEEPALIVE const char* moonward_state() {
    return mw::page ? mw::page->state().c_str() : "";
}

#endif

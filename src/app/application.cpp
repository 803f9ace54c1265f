#include "app/application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <sstream>

#include "app/browser_loop.h"
#include "app/command_line.h"
#include "app/kept_between_starts.h"
#include "app/log_output.h"
#include "app/run_tape.h"
#include "app/script.h"
#include "app/session.h"
#include "app/termination.h"
#include "app/window_loop.h"
#include "platform/ads/ad_network.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/storage/atomic_file.h"
#include "replay/replay_file.h"
#include "replay/replay_reading.h"
#include "scenes/art/game_art.h"
#include "scenes/art/game_icon.h"
#include "scenes/game_assets.h"
#include "scenes/game_scenes.h"
#include "scenes/sounds/game_sounds.h"

namespace mw {
namespace {

constexpr int kBadUsage = 2;

// Puts the log sink in place for the run and the previous one back after it.
class LogSinkScope {
public:
    explicit LogSinkScope(Log::Sink sink) : previous_(Log::setSink(std::move(sink))) {}
    ~LogSinkScope() { Log::setSink(std::move(previous_)); }
    LogSinkScope(const LogSinkScope&) = delete;
    LogSinkScope& operator=(const LogSinkScope&) = delete;

private:
    Log::Sink previous_;
};

// Reads and checks the whole script before anything runs. False (with the messages on `err`)
// when it cannot be read, is longer than any sane script, or has bad lines. A pipe is read too
// (a script may come from another program).
bool loadScript(const std::string& path, double frameTime, std::vector<ScriptCommand>& commands,
                std::ostream& err) {
    std::error_code ec;
    std::ifstream file;
    if (!std::filesystem::is_directory(path, ec)) file.open(path, std::ios::binary);
    if (!file.is_open()) {
        err << "moonward: --script: cannot read " << path << '\n';
        return false;
    }
    std::string text;
    char chunk[65536];
    while (file.read(chunk, sizeof chunk) || file.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(file.gcount()));
        if (text.size() > kMaxScriptBytes) {
            err << "moonward: --script: " << path << " is longer than " << (kMaxScriptBytes >> 20)
                << " MiB; no script is that long\n";
            return false;
        }
    }
    if (file.bad()) {
        err << "moonward: --script: cannot read " << path << '\n';
        return false;
    }
    Script script = parseScript(text, frameTime);
    if (!script.ok()) {
        for (const auto& error : script.errors)
            err << "moonward: " << path << ": " << error.message() << '\n';
        return false;
    }
    commands = std::move(script.commands);
    return true;
}

#ifndef __EMSCRIPTEN__
// The page's run never ends, so only the desktop writes a replay at the end of one.
constexpr int kCannotStart = 1;

// Why the replay could not be written at the end of the run, found before the run: a folder
// that is not there or not writable, or something at the path that is not a regular file.
std::string recordPathProblem(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return path + " is not a regular file";
    const std::string folder = folderOf(path);
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return "there is no folder " + folder;
    if (::access(folder.c_str(), W_OK) != 0) return "cannot write in " + folder + ": " + std::strerror(errno);
    return {};
}

bool writeReplay(const std::string& path, const Replay& replay, std::ostream& err) {
    const std::string bytes = encodeReplay(replay);
    FileResult written =
        writeFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    if (!written) err << "moonward: --record: " << path << " not written: " << written.error << '\n';
    return written.ok();
}
#endif

}  // namespace

int runApplication(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const CommandLineResult parsed = parseCommandLine(args);
    if (!parsed.ok()) {
        err << "moonward: " << parsed.error << "\n(moonward --help lists the flags)\n";
        return kBadUsage;
    }
    const CommandLine& options = parsed.options;
    if (options.help) {
        out << usageText();
        return 0;
    }
    if (options.version) {
        out << "Moonward " << MOONWARD_VERSION << '\n';
        return 0;
    }
    // The art book is drawn for the screen the game shows: the one asked for, else the largest
    // window the display holds (a window later made larger than that shows its pictures stretched).
    [[maybe_unused]] ScreenAhead display;  // held while the game runs: the video it started
#ifdef __EMSCRIPTEN__
    // The page's canvas has its size from the page's layout already: the book is drawn for it in
    // the screen's own pixels, and on a touch screen for the same canvas turned on its side too, so
    // that a rotation keeps it sharp. A later, larger canvas (a desktop browser's window made
    // larger) shows it stretched.
    const PageCanvas canvas = pageCanvas();
    setArtScale(std::max(artScaleFor(canvas.width, canvas.height),
                         canvas.turns ? artScaleFor(canvas.height, canvas.width) : 0.f));
    // The page is silent until the first tap: its music loop is made after the first picture.
    makeGameMusicAfterTheFirstPicture();
#else
    if (!options.headless && !(options.screenWidth && options.screenHeight)) display = screenAhead();
    if (display.width > 0 && display.height > 0)
        setArtScale(artScaleFor(display.width, display.height));
    else
        setArtScale(artScaleFor(options.width(), options.height()));
#endif
#ifdef __EMSCRIPTEN__
    // A page's pictures are kept between visits in the browser's storage.
    keepArtBetweenStarts(artScale());
#else
    // A window's pictures and music are kept between starts; a headless run makes its own every
    // time. The window's fonts are looked up while the rest starts.
    if (!options.headless) {
        keepArtBetweenStarts(artScale());
        keepMusicBetweenStarts();
        findFontsAhead();
    }
#endif
    // In a window, the pictures and sounds are made while the rest starts and the window opens.
    std::optional<GameAssetsInAdvance> assets;
    if (!options.headless) assets.emplace();

    // A replay is read and checked before anything runs, like a script.
    std::optional<Replay> replay;
    if (!options.replayPath.empty()) {
        ReplayDecode read = readReplayFile(options.replayPath);
        if (!read.replay) {
            err << "moonward: --replay: cannot play " << options.replayPath << ": " << read.error << '\n';
            return kBadUsage;
        }
        replay = std::move(read.replay);
    }

#ifndef __EMSCRIPTEN__
    if (!options.recordPath.empty()) {
        if (const std::string why = recordPathProblem(options.recordPath); !why.empty()) {
            err << "moonward: --record: " << why << '\n';
            return kBadUsage;
        }
    }
#endif

    std::vector<ScriptCommand> commands;
    if (options.headless && !replay) {
        if (options.scriptPath.empty())
            commands = defaultHeadlessScript();
        else if (!loadScript(options.scriptPath, options.frameTime, commands, err))
            return kBadUsage;
    }
    // The ad simulation's settings from the environment are checked like a flag.
    if (const char* ads = std::getenv("MOONWARD_ADS")) {
        if (const std::string why = adSimulationTextError(ads); !why.empty()) {
            err << "moonward: MOONWARD_ADS: " << why << '\n';
            return kBadUsage;
        }
    }

#ifdef __EMSCRIPTEN__
    // The page's log goes to the browser's console, beside the state lines, for as long as the
    // page lives: the game goes on after this returns.
    Log::setSink(streamLogSink(out));
    {
        std::ostringstream drawn;
        drawn << "The pictures are at scale " << artScale() << " for a canvas of " << canvas.width << " x "
              << canvas.height << " pixels";
        Log::info(drawn.str());
    }
#else
    // Headless, the log shares standard output with the state lines; in a window it goes to stderr.
    LogSinkScope logScope(streamLogSink(options.headless ? out : err));
#endif
    int code = 0;
    std::unique_ptr<Session> session = Session::open(options, std::move(replay), out, err, code);
    if (!session) return code;
#ifdef __EMSCRIPTEN__
    // The pictures are drawn (or read back) before the canvas gets its WebGL: a browser that has
    // just started brings up its drawing side meanwhile, which the first WebGL context waits for.
    gameArt();
    return startBrowserLoop(std::move(session), std::move(commands));
#else

    if (options.headless) watchForTermination();  // a window hears of it from SDL, as a close
    if (!options.headless) {
        // The window's demo goes on after a fall; a script decides for itself.
        session->autoplay().setRestartAfterGameOver(true);
        WindowLoopOptions windowOptions;
        windowOptions.width = options.screenWidth;
        windowOptions.height = options.screenHeight;
        windowOptions.icon = [&assets] { return assets ? assets->icon() : gameIcon(64); };
        windowOptions.firstFrameShown = [&assets] {
            if (assets) assets->firstFrameShown();
        };
        windowOptions.quitAfter = options.quitAfter.value_or(-1);
        windowOptions.hooks = session->hooks();
        code = runWindowLoop(session->runtime(), session->autoplay(), windowOptions);
    } else if (session->replaying()) {
        session->playReplay();
    } else {
        session->driver().run(commands);
    }
    out.flush();
    if (!options.recordPath.empty() && !writeReplay(options.recordPath, session->recorder().launch(), err))
        return kCannotStart;
    return code;
#endif
}

}  // namespace mw

#include "app/application.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/autoplay.h"
#include "app/browser_loop.h"
#include "app/command_line.h"
#include "app/driver.h"
#include "app/game_session.h"
#include "app/log_output.h"
#include "app/script.h"
#include "app/window_loop.h"
#include "platform/ads/ad_network.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/data_folder_lock.h"
#include "scenes/art/game_icon.h"

namespace mw {
namespace {

constexpr int kCannotStart = 1;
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

    std::vector<ScriptCommand> commands;
    if (options.headless) {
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
#else
    // Headless, the log shares standard output with the state lines; in a window it goes to stderr.
    LogSinkScope logScope(streamLogSink(options.headless ? out : err));
#endif

    const DataFolderResult folder = openDataFolder(options.dataDir, DataFolderEnvironment::fromProcess());
    if (!folder.ok()) {
        err << "moonward: " << folder.error << '\n';
        return options.dataDir.empty() ? kCannotStart : kBadUsage;
    }
    // Held for the whole run: a second game on the same folder would save over this one's coins.
    auto lock = std::make_unique<DataFolderLock>(folder.path);
    std::string whyNotSaving;
    if (lock->status() == DataFolderLock::Status::HeldElsewhere) {
        const std::string message =
            lock->error() + ": close it first, or give another folder with --data-dir DIR";
        if (options.headless || !askToPlayWithoutSaving(message)) {
            err << "moonward: " << message << '\n';
            return kCannotStart;
        }
        whyNotSaving = lock->error();
    } else if (!folder.writable) {
        whyNotSaving = "the data folder " + folder.path + " is read-only";
    } else if (!lock->held()) {
        whyNotSaving = lock->error();
    }
    if (whyNotSaving.empty()) {
        // Ours alone now: what saves cut short by a kill left behind can go.
        if (const int removed = removeLeftoverTemporaries(folder.path))
            Log::info("Removed " + std::to_string(removed) + " temporary files left by an interrupted save");
    }
    if (!whyNotSaving.empty())
        Log::warning("Progress cannot be saved (" + whyNotSaving + "); playing without saving");

    auto game = std::make_unique<GameSession>(options, folder.path, whyNotSaving, std::move(lock));
#ifdef __EMSCRIPTEN__
    return startBrowserLoop(std::move(game), std::move(commands), options, out);
#else
    Runtime& runtime = game->runtime;
    Autoplay& autoplay = game->autoplay;

    if (!options.headless) {
        // The window's demo goes on after a fall; a script decides for itself.
        autoplay.setRestartAfterGameOver(true);
        WindowLoopOptions window;
        window.width = options.screenWidth;
        window.height = options.screenHeight;
        window.quitAfter = options.quitAfter.value_or(-1);
        window.icon = gameIcon(64);
        return runWindowLoop(runtime, autoplay, window);
    }

    DriverOptions driverOptions;
    driverOptions.frameTime = options.frameTime;
    driverOptions.screenWidth = options.width();
    driverOptions.screenHeight = options.height();
    Driver driver(runtime, autoplay, driverOptions, out);
    driver.run(commands);
    out.flush();
    return 0;
#endif
}

}  // namespace mw

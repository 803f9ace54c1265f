// moonward-logic: the game's logic alone, headless, for checking that a run plays to the same
// states wherever it is built. The browser build's copy runs in node, with the same C and math
// libraries as the page.
//   moonward-logic record SEED SCRIPT OUT   plays SCRIPT in a fresh data folder, writes its replay
//   moonward-logic replay FILE              plays FILE and prints its final state line
//   moonward-logic math                     a digest of the logic's sine and cosine over many angles
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/command_line.h"
#include "app/log_output.h"
#include "app/script.h"
#include "app/session.h"
#include "platform/device/log.h"
#include "platform/scene/same_bits_math.h"
#include "replay/replay_file.h"
#include "replay/replay_reading.h"

namespace {

int usage() {
    std::cerr << "usage: moonward-logic record SEED SCRIPT OUT\n       moonward-logic replay FILE\n";
    return 2;
}

// The state lines only: the log would differ in the folder names it mentions.
int play(mw::CommandLine options, std::optional<mw::Replay> replay,
         const std::vector<mw::ScriptCommand>& commands, const std::string& recordTo) {
    std::ostringstream states, err;
    const mw::Log::Sink previous = mw::Log::setSink([](mw::LogLevel, std::string_view) {});
    int code = 0;
    std::unique_ptr<mw::Session> session = mw::Session::open(options, std::move(replay), states, err, code);
    if (!session) {
        mw::Log::setSink(previous);
        std::cerr << err.str();
        return code ? code : 1;
    }
    if (session->replaying())
        session->playReplay();
    else
        session->driver().run(commands);
    if (!recordTo.empty()) {
        std::ofstream out(recordTo, std::ios::binary);
        out << mw::encodeReplay(session->recorder().replay());
        if (!out) {
            std::cerr << "moonward-logic: cannot write " << recordTo << '\n';
            return 1;
        }
    }
    session.reset();
    mw::Log::setSink(previous);
    std::cout << states.str();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    mw::CommandLine options;
    options.headless = true;
    if (args.size() == 4 && args[0] == "record") {
        const std::optional<std::int64_t> seed = mw::parseInteger(args[1]);
        std::ifstream in(args[2]);
        std::stringstream text;
        text << in.rdbuf();
        const mw::Script script = mw::parseScript(text.str());
        if (!seed || *seed < 0 || !in || !script.ok()) return usage();
        options.seed = static_cast<std::uint64_t>(*seed);
        options.seedGiven = true;
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() /
            ("moonward-logic-" + std::to_string(*seed) + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        options.dataDir = folder.string();
        const int code = play(options, std::nullopt, script.commands, args[3]);
        std::filesystem::remove_all(folder);
        return code;
    }
    if (args.size() == 2 && args[0] == "replay") {
        mw::ReplayDecode read = mw::readReplayFile(args[1]);
        if (!read.replay) {
            std::cerr << "moonward-logic: cannot play " << args[1] << ": " << read.error << '\n';
            return 2;
        }
        return play(options, std::move(read.replay), {}, "");
    }
    if (args.size() == 1 && args[0] == "math") {
        std::uint64_t digest = 1469598103934665603ull;
        auto mix = [&digest](float v) {
            std::uint32_t bits = 0;
            std::memcpy(&bits, &v, sizeof bits);
            digest = (digest ^ bits) * 1099511628211ull;
        };
        for (std::uint32_t i = 0; i < 2000000; ++i) {
            const float a = -4000.0f + 8000.0f * static_cast<float>(i) / 2000000.0f;
            mix(mw::sameBitsSin(a));
            mix(mw::sameBitsCos(a));
        }
        std::cout << std::hex << digest << '\n';
        return 0;
    }
    return usage();
}

// Replays made by hand, each with a good checksum, that no recorded run can be: each is refused
// by the reader, whoever reads it. The same files are kept beside the replay fuzzer
// (fuzz/corpus/replay_file/crafted-*), where CI plays them in the sanitizer build; with
// MOONWARD_WRITE_CRAFTED_REPLAYS=DIR this test writes them there again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "app/application.h"
#include "replay/replay_file.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

// A short run that plays: a tap on the title, a click, a state point.
Replay playableRun() {
    Replay r;
    r.gameVersion = gameVersion();
    r.seed = 5;
    r.screenWidth = 540;
    r.screenHeight = 960;
    r.settingsFile = "new_tutorial=1\n";
    for (int i = 0; i < 40; ++i) r.addFrame(1 / 60.0f);
    ReplayEvent down;
    down.frame = 30;
    down.input = {InputEvent::Kind::PointerDown, {270, 100}, 0, false};
    ReplayEvent up = down;
    up.frame = 31;
    up.input.kind = InputEvent::Kind::PointerUp;
    r.events = {down, up};
    return r;
}

ReplayEvent command(std::uint64_t frame, std::string words) {
    ReplayEvent e;
    e.frame = frame;
    e.isCommand = true;
    e.command = std::move(words);
    return e;
}

ReplayEvent input(InputEvent::Kind kind, float x, float y, std::uint8_t code = 0) {
    ReplayEvent e;
    e.frame = 10;
    e.input = {kind, {x, y}, code, false};
    return e;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Crafted {
    const char* name;
    std::function<void(Replay&)> craft;
};

const std::vector<Crafted>& craftedReplays() {
    using Kind = InputEvent::Kind;
    static const std::vector<Crafted> cases = {
        // Commands that are no part of a recorded run: a file written (at a path where nothing can
        // be, should a reader that plays it ever meet it), a quit, frames run.
        {"screenshot", [](Replay& r) { r.events.push_back(command(20, "screenshot /dev/null/victim.png")); }},
        {"quit", [](Replay& r) { r.events.push_back(command(20, "quit")); }},
        {"frames", [](Replay& r) { r.events.push_back(command(20, "frames 100000000")); }},
        {"seconds", [](Replay& r) { r.events.push_back(command(20, "seconds 1000000")); }},
        {"autoplay", [](Replay& r) { r.events.push_back(command(20, "autoplay on")); }},
        {"tap-command", [](Replay& r) { r.events.push_back(command(20, "tap 10 10")); }},
        {"click-nameless", [](Replay& r) { r.events.push_back(command(20, "click")); }},
        {"state-with-words", [](Replay& r) { r.events.push_back(command(20, "state now")); }},
        {"click-two-lines", [](Replay& r) { r.events.push_back(command(20, "click Restart\nquit")); }},
        // Frames: how many, and how long.
        {"frames-max",
         [](Replay& r) {
             r.frames = {{~0ull, 1 / 60.0f}};
         }},
        {"frames-over-limit",
         [](Replay& r) {
             r.frames = {{60'000'000, 1 / 60.0f}, {60'000'000, 1 / 30.0f}};
         }},
        {"frames-wrapping",
         [](Replay& r) {
             r.frames = {{~0ull - 5, 1 / 60.0f}, {10, 1 / 30.0f}};
         }},
        {"frame-time-nan",
         [](Replay& r) {
             r.frames.push_back({1, kNaN});
         }},
        {"frame-time-inf",
         [](Replay& r) {
             r.frames.push_back({1, kInf});
         }},
        {"frame-time-huge",
         [](Replay& r) {
             r.frames.push_back({1, 1e30f});
         }},
        {"frame-time-zero",
         [](Replay& r) {
             r.frames.push_back({1, 0});
         }},
        {"frame-time-negative",
         [](Replay& r) {
             r.frames.push_back({1, -1 / 60.0f});
         }},
        {"frame-time-2s",
         [](Replay& r) {
             r.frames.push_back({1, 2});
         }},
        // The screen, at the start and as an event.
        {"screen-0-wide", [](Replay& r) { r.screenWidth = 0; }},
        {"screen-5-tall", [](Replay& r) { r.screenHeight = 5; }},
        {"screen-huge", [](Replay& r) { r.screenWidth = 16385; }},
        {"screen-event-nan", [](Replay& r) { r.events.push_back(input(Kind::ScreenSize, kNaN, 960)); }},
        {"screen-event-huge", [](Replay& r) { r.events.push_back(input(Kind::ScreenSize, 540, 1e9f)); }},
        {"screen-event-zero", [](Replay& r) { r.events.push_back(input(Kind::ScreenSize, 0, 0)); }},
        // The ad simulation, at the start and steered.
        {"ad-fill-over-1", [](Replay& r) { r.adFill = 1.5f; }},
        {"ad-fill-nan", [](Replay& r) { r.adFill = kNaN; }},
        {"ad-delay-negative", [](Replay& r) { r.adDelay = -1; }},
        {"ad-video-zero", [](Replay& r) { r.adVideo = 0; }},
        {"ad-video-long", [](Replay& r) { r.adVideo = 601; }},
        {"ads-fill-command", [](Replay& r) { r.events.push_back(command(20, "ads fill 2")); }},
        {"ads-unknown-word", [](Replay& r) { r.events.push_back(command(20, "ads explode")); }},
        // The wall clock: where it starts, each step and where the steps take it.
        {"start-far-future", [](Replay& r) { r.startMicros = 9'300'000'000'000'000; }},
        {"start-far-past", [](Replay& r) { r.startMicros = -9'300'000'000'000'000; }},
        {"clock-step-huge", [](Replay& r) { r.events.push_back(command(20, "clock +1e7")); }},
        {"clock-step-nan", [](Replay& r) { r.events.push_back(command(20, "clock nan")); }},
        {"clock-over-100-years",
         [](Replay& r) {
             for (int i = 0; i < 3200; ++i) r.events.push_back(command(20, "clock +1000000"));
         }},
        // Input no device gives.
        {"pointer-nan", [](Replay& r) { r.events.push_back(input(Kind::PointerMove, kNaN, 10)); }},
        {"pointer-far", [](Replay& r) { r.events.push_back(input(Kind::PointerDown, 1e12f, 10)); }},
        {"stick-over-1", [](Replay& r) { r.events.push_back(input(Kind::Stick, 2, 0)); }},
        {"key-unknown", [](Replay& r) { r.events.push_back(input(Kind::Key, 0, 0, 200)); }},
        {"pad-unknown", [](Replay& r) { r.events.push_back(input(Kind::Pad, 0, 0, 99)); }},
        {"event-after-the-end", [](Replay& r) { r.events.push_back(command(1000, "state")); }},
    };
    return cases;
}

std::string craftedBytes(const Crafted& c) {
    Replay r = playableRun();
    c.craft(r);
    return encodeReplay(r);
}

TEST(CraftedReplay, APlayableRunIsReadAndEveryCraftedOneIsRefusedWithItsReason) {
    const ReplayDecode good = decodeReplay(encodeReplay(playableRun()));
    ASSERT_TRUE(good.replay) << good.error;
    const char* corpus = std::getenv("MOONWARD_WRITE_CRAFTED_REPLAYS");
    for (const Crafted& c : craftedReplays()) {
        const std::string bytes = craftedBytes(c);
        if (corpus) std::ofstream(std::string(corpus) + "/crafted-" + c.name, std::ios::binary) << bytes;
        const ReplayDecode d = decodeReplay(bytes);
        EXPECT_FALSE(d.replay) << c.name;
        EXPECT_EQ(d.status, ReplayDecode::Status::Damaged) << c.name;
        EXPECT_FALSE(d.error.empty()) << c.name;
    }
}

// The commands a run records, at their bounds, are still a run.
TEST(CraftedReplay, TheCommandsOfARecordedRunAtTheirBoundsAreRead) {
    Replay r = playableRun();
    for (const char* words : {"click Restart", "toggle ghost_toggle off", "clock +1000000", "clock -61.5",
                              "ads fill 0", "ads video 600", "ads finish", "state"})
        r.events.push_back(command(20, words));
    r.frames.push_back({1, 0.0001f});
    r.frames.push_back({1, 1});
    r.startMicros = 4'000'000'000'000'000;  // the 2090s
    const ReplayDecode d = decodeReplay(encodeReplay(r));
    EXPECT_TRUE(d.replay) << d.error;
}

// A replay that would write a file is refused before anything runs, and the file is never written.
TEST(CraftedReplay, AReplayWithAScreenshotWritesNothingAndStopsWithItsReason) {
    test::TempFolder tmp;
    Replay r = playableRun();
    const std::string victim = tmp.file("victim.png");
    r.events.push_back(command(20, "screenshot " + victim));
    const std::string path = tmp.file("evil.replay", encodeReplay(r));
    std::ostringstream out, err;
    EXPECT_EQ(runApplication({"--headless", "--replay", path}, out, err), 2);
    EXPECT_NE(err.str().find("not part of a recorded run"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(victim));
}

// Left as the best run, the same replay is kept aside when the title show would play it: the bot
// climbs instead, and the file is never written.
TEST(CraftedReplay, ABestRunWithAScreenshotIsNeverPlayedByTheTitleShow) {
    test::TempFolder tmp;
    const std::string data = tmp.file("data");
    std::filesystem::create_directories(data);
    tmp.file("data/settings.txt", "new_tutorial=1\n");
    Replay r = playableRun();
    const std::string victim = tmp.file("victim.png");
    r.events.push_back(command(20, "screenshot " + victim));
    tmp.file("data/best.replay", encodeReplay(r));
    std::ostringstream out, err;
    const std::string script = tmp.file("idle.txt", "seconds 25\nstate\n");
    EXPECT_EQ(runApplication({"--headless", "--attract", "--data-dir", data, "--script", script}, out, err),
              0)
        << err.str();
    EXPECT_NE(out.str().find("\"attract\":{\"active\":true"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("\"bestRun\":false"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("not part of a recorded run; kept as"), std::string::npos) << out.str();
    EXPECT_FALSE(std::filesystem::exists(victim));
}

}  // namespace
}  // namespace mw

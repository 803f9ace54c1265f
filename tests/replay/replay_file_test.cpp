#include "replay/replay_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/device/log.h"
#include "replay/replay_reading.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

// Fills the fields with values that a careless encoding would lose: all 64 bits of the seed,
// negative numbers, a zero byte inside a string, and both kinds of event, a key press and a
// command.
Replay sampleReplay() {
    Replay r;
    r.gameVersion = gameVersion();
    r.seed = 0xFFFFFFFFFFFFFFFFull;  // the largest seed survives
    r.screenWidth = 540;
    r.screenHeight = 960;
    r.adFill = 0.5f;
    r.adDelay = 2;
    r.adVideo = 7;
    r.startMicros = -12345;  // before 1970 still reads back
    r.settingsFile = "new_tutorial=1\n";
    // The length is given because the text starts with a zero byte, at which a plain literal would
    // end.
    r.progressFile = std::string("\0\x01\xff", 3);
    r.highScoresFile = "9 0 1798096698\n";
    r.startGhost.score = 3;
    r.startGhost.points = {{0, -3.5f}, {0.25f, -3}};
    r.addFrame(1 / 60.0f);
    r.addFrame(1 / 60.0f);
    r.addFrame(0.0213f);
    ReplayEvent press;
    press.frame = 1;
    press.step = 0;
    press.input = {InputEvent::Kind::Key, {540.25f, 200}, static_cast<std::uint8_t>(Key::Space), true};
    ReplayEvent click;
    click.frame = 3;
    click.step = 2;
    click.isCommand = true;
    click.command = "click Restart";
    r.events = {press, click};
    r.ghost.score = -7;
    r.ghost.points = {{1, 2}, {-1.5f, 300.75f}};
    return r;
}

TEST(ReplayFile, ReadsBackWhatItWrote) {
    const Replay r = sampleReplay();
    EXPECT_EQ(r.frames.size(), 2u);  // equal frame times share a run
    EXPECT_EQ(r.frameCount(), 3u);
    const ReplayDecode d = decodeReplay(encodeReplay(r));
    ASSERT_EQ(d.status, ReplayDecode::Status::Ok) << d.error;
    const Replay& b = *d.replay;
    EXPECT_EQ(b.gameVersion, r.gameVersion);
    EXPECT_EQ(b.seed, r.seed);
    EXPECT_EQ(b.screenWidth, 540);
    EXPECT_EQ(b.screenHeight, 960);
    EXPECT_EQ(b.adFill, 0.5f);
    EXPECT_EQ(b.adDelay, 2);
    EXPECT_EQ(b.adVideo, 7);
    EXPECT_EQ(b.startMicros, -12345);
    EXPECT_EQ(b.settingsFile, r.settingsFile);
    EXPECT_EQ(b.progressFile, r.progressFile);
    EXPECT_EQ(b.highScoresFile, r.highScoresFile);
    EXPECT_EQ(b.frames, r.frames);
    ASSERT_EQ(b.events.size(), 2u);
    EXPECT_EQ(b.events[0].frame, 1u);
    EXPECT_EQ(b.events[0].input.kind, InputEvent::Kind::Key);
    EXPECT_EQ(b.events[0].input.point, (Vec2{540.25f, 200}));
    EXPECT_EQ(b.events[0].input.code, static_cast<std::uint8_t>(Key::Space));
    EXPECT_TRUE(b.events[0].input.down);
    EXPECT_TRUE(b.events[1].isCommand);
    EXPECT_EQ(b.events[1].frame, 3u);
    EXPECT_EQ(b.events[1].step, 2u);
    EXPECT_EQ(b.events[1].command, "click Restart");
    EXPECT_EQ(b.startGhost.points, r.startGhost.points);
    EXPECT_EQ(b.ghost.score, -7);
    EXPECT_EQ(b.ghost.points, r.ghost.points);  // these fall on the track's 1/256 grid
    EXPECT_EQ(b.ghost.bestPoint(), (Vec2{-1.5f, 300.75f}));
}

// Replays of the older formats still play: the first began without the high-score table, and
// neither had a run's start (each is a launch from its start).
TEST(ReplayFile, TheOlderFormatsAreStillRead) {
    for (const char format : {1, 2}) {
        SCOPED_TRACE(static_cast<int>(format));
        Replay r = sampleReplay();
        r.progressFile = "the progress";
        r.highScoresFile.clear();
        r.startGhost = {};
        std::string bytes = encodeReplay(r);
        // After the progress file: the table (an empty string is its one length byte), the start
        // ghost (score 0, no points) and the run start's flag (none).
        const std::size_t table = bytes.find("the progress") + r.progressFile.size();
        ASSERT_EQ(bytes.substr(table, 4), std::string(4, '\0'));
        bytes.erase(table + 3, 1);
        if (format == 1) bytes.erase(table, 1);
        bytes[4] = format;
        bytes.resize(bytes.size() - 4);
        const std::uint32_t crc = replayChecksum(bytes);
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xff));
        const ReplayDecode d = decodeReplay(bytes);
        ASSERT_EQ(d.status, ReplayDecode::Status::Ok) << d.error;
        EXPECT_EQ(d.replay->progressFile, "the progress");
        EXPECT_EQ(d.replay->highScoresFile, "");
        EXPECT_FALSE(d.replay->runStart.has_value());
        EXPECT_EQ(d.replay->events.size(), r.events.size());
        EXPECT_EQ(d.replay->ghost.points, r.ghost.points);
    }
}

TEST(ReplayFile, AnythingButAWholeReplayOfThisVersionIsRefusedWithItsReason) {
    const std::string good = encodeReplay(sampleReplay());
    Replay other = sampleReplay();
    other.gameVersion = "0.0.1";
    std::string flipped = good;
    // One bit changes and the old checksum stays, so the two no longer agree.
    flipped[good.size() / 2] ^= 0x10;
    std::string newerFormat = good;
    // The checksum is left stale here, yet the expected answer names the format: the format number
    // has to be judged before the checksum, or this file would be reported as damaged.
    newerFormat[4] = 9;
    struct Case {
        const char* what;
        std::string bytes;
        ReplayDecode::Status status;
        const char* says;
    };
    // The file of another version is whole and has a matching checksum, so its game version alone
    // gets it refused. The one cut short loses its four checksum bytes and five more.
    const Case cases[] = {
        {"empty", "", ReplayDecode::Status::NotAReplay, "not a Moonward replay"},
        {"a progress file", "\x00\x01\x00\x00\x00\xff\xff\xff\xff", ReplayDecode::Status::NotAReplay, "not"},
        {"one byte flipped", flipped, ReplayDecode::Status::Damaged, "checksum"},
        {"cut short", good.substr(0, good.size() - 9), ReplayDecode::Status::Damaged, "damaged"},
        {"only the header", good.substr(0, 6), ReplayDecode::Status::Damaged, "cut short"},
        {"a newer format", newerFormat, ReplayDecode::Status::OtherVersion, "format 9"},
        {"another version", encodeReplay(other), ReplayDecode::Status::OtherVersion, "Moonward 0.0.1"},
    };
    for (const Case& c : cases) {
        const ReplayDecode d = decodeReplay(c.bytes);
        EXPECT_EQ(d.status, c.status) << c.what;
        EXPECT_FALSE(d.replay) << c.what;
        EXPECT_NE(d.error.find(c.says), std::string::npos) << c.what << ": " << d.error;
    }
}

// A ghost's track is kept as steps from point to point: steps that run past any height a climb
// reaches (and would overflow when summed) make the file damaged, even under a good checksum.
TEST(ReplayFile, AGhostThatRunsOffTheWorldIsADamagedFile) {
    Replay r = sampleReplay();
    r.ghost = {};
    std::string bytes = encodeReplay(r);
    bytes.resize(bytes.size() - 4 - 2);  // the ghost, score 0 and no points, then the checksum
    const std::string farthestStep = "\xfe\xff\xff\xff\xff\xff\xff\xff\xff\x01";  // the largest step up
    // Score 0 and a count of two points come first, with an explicit length that keeps the leading
    // zero byte. Then each point has one farthest step and one zero step; the first already lands
    // too far out, and adding the second would overflow the sum.
    bytes += std::string("\x00\x02", 2) + farthestStep + std::string(1, '\0') + farthestStep +
             std::string(1, '\0');
    // A fresh checksum gets the file past that check, so the refusal has to come from the track
    // itself.
    const std::uint32_t crc = replayChecksum(bytes);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((crc >> (8 * i)) & 0xff));
    const ReplayDecode d = decodeReplay(bytes);
    EXPECT_EQ(d.status, ReplayDecode::Status::Damaged) << d.error;
    EXPECT_FALSE(d.replay);
}

TEST(ReplayFile, ADamagedBestRunIsKeptAsideWithAWarning) {
    test::TempFolder dir;
    BestRunFile file(dir.path());
    EXPECT_FALSE(file.load());  // none yet: nothing said, nothing made
    EXPECT_FALSE(std::filesystem::exists(file.asidePath()));

    ASSERT_TRUE(file.save(sampleReplay()));
    ASSERT_TRUE(file.load());

    const std::string damaged = "MWRP\x01 not what it says";
    dir.file("best.replay", damaged);
    {
        LogCapture log;
        EXPECT_FALSE(file.load());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_NE(
            log.lines()[0].text.find("damaged (its checksum does not match); kept as " + file.asidePath()),
            std::string::npos)
            << log.lines()[0].text;
    }
    EXPECT_FALSE(std::filesystem::exists(file.path()));
    EXPECT_TRUE(std::filesystem::exists(file.asidePath()));
    EXPECT_EQ(test::fileBytes(file.asidePath()), std::vector<uint8_t>(damaged.begin(), damaged.end()));

    // The next one goes under a name of its own: the first copy stays as it was.
    dir.file("best.replay", "MWRP\x02 another");
    EXPECT_FALSE(file.load());
    EXPECT_EQ(test::fileBytes(file.asidePath()), std::vector<uint8_t>(damaged.begin(), damaged.end()));
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        copies += entry.path().filename().string().starts_with("best.replay.damaged");
    EXPECT_EQ(copies, 2);
}

// A link, a pipe or a folder at the best run's name is not the game's: left where it is.
TEST(ReplayFile, SomethingElseAtTheBestRunIsLeftAloneWithAWarning) {
    test::TempFolder dir;
    BestRunFile file(dir.path());
    const std::vector<std::function<void()>> kinds = {
        [&] { std::filesystem::create_symlink(dir.file("elsewhere"), file.path()); },
        [&] { ASSERT_EQ(::mkfifo(file.path().c_str(), 0644), 0); },
        [&] { std::filesystem::create_directory(file.path()); },
    };
    dir.file("elsewhere", "MWRP\x02 not a replay");
    for (const auto& make : kinds) {
        make();
        LogCapture log;
        EXPECT_FALSE(file.load());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].text.find("not a regular file"), std::string::npos) << log.lines()[0].text;
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(file.path())));
        EXPECT_FALSE(std::filesystem::exists(file.asidePath()));
        std::filesystem::remove(file.path());
    }
}

}  // namespace
}  // namespace mw

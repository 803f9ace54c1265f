#include "replay/replay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "record/progress_file.h"
#include "replay/replay_reading.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

struct Outcome {
    int code;
    std::string out, err;
    std::vector<std::string> states;
};

Outcome runMoonward(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome o;
    o.code = runApplication(args, out, err);
    o.out = out.str();
    o.err = err.str();
    std::istringstream lines(o.out);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("STATE ", 0) == 0) o.states.push_back(line);
    return o;
}

bool has(const std::string& state, const std::string& text) {
    return state.find(text) != std::string::npos;
}

// A player near the first level-up with coins for a skin, past the tutorial.
class ReplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = tmp.path() + "/data";
        std::filesystem::create_directories(data);
        MoneyAndStuff record = MoneyAndStuff::makeNew();
        record.total_money = 100;
        record.exp = 480;
        ASSERT_TRUE(writeProgressFile(data + "/s.ave", record).ok());
        tmp.file("data/settings.txt", "new_tutorial=1\n");
    }
    test::TempFolder tmp;
    std::string data;
};

// The bot climbs and falls; the power jump's video is watched; the bot climbs and falls again;
// a skin is drawn on the skin screen and chosen; back in the game the run ends and restarts.
constexpr const char* kEventfulRun = R"(frames 30
autoplay on
seconds 12
autoplay off
release
seconds 12
state
click buttonAd
seconds 4
ads finish
seconds 2
state
autoplay on
seconds 8
autoplay off
release
seconds 12
state
click GoToSkins
seconds 3
click SkinRandom
seconds 8
state
tap 540 960
frames 5
state
click ByeBye
seconds 3
autoplay on
seconds 10
autoplay off
release
seconds 12
click Restart
seconds 3
state
)";

TEST_F(ReplayTest, ARecordedRunWithRestartsRewardsASkinAndALevelUpReplaysToEveryState) {
    const std::string replay = tmp.path() + "/run.replay";
    const Outcome recorded = runMoonward({"--headless", "--seed", "5", "--data-dir", data, "--script",
                                          tmp.file("run.txt", kEventfulRun), "--record", replay});
    ASSERT_EQ(recorded.code, 0) << recorded.err;
    ASSERT_EQ(recorded.states.size(), 6u) << recorded.out;
    // The run holds what it should: a level-up from 480 experience, the power jump's reward,
    // a skin drawn and chosen, and runs restarted.
    const std::vector<std::string>& s = recorded.states;
    EXPECT_TRUE(has(s[0], "\"Level\":1")) << s[0];
    EXPECT_TRUE(has(s[0], "\"gameOver\":true")) << s[0];
    EXPECT_TRUE(has(s[1], "\"gameOver\":false")) << s[1];
    EXPECT_NE(recorded.out.find("REWARD:REWARDING"), std::string::npos);
    EXPECT_TRUE(has(s[3], "\"scene\":1")) << s[3];
    EXPECT_TRUE(has(s[3], "\"total_money\":51")) << s[3];
    EXPECT_FALSE(has(s[4], "\"SkinSelected\":0")) << s[4];
    EXPECT_TRUE(has(s[5], "\"cantDeaths\":3")) << s[5];
    EXPECT_TRUE(has(s[5], "\"score\":0")) << s[5];
    const std::vector<uint8_t> progressAfter = test::fileBytes(data + "/s.ave");

    const Outcome replayed = runMoonward({"--replay", replay, "--headless"});
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    ASSERT_EQ(replayed.states.size(), recorded.states.size() + 1) << replayed.out;
    for (std::size_t i = 0; i < recorded.states.size(); ++i)
        EXPECT_EQ(replayed.states[i], recorded.states[i]) << "state " << i;
    EXPECT_EQ(replayed.states.back(), recorded.states.back());  // it ends where the run ended
    EXPECT_EQ(replayed.out.find("out of step"), std::string::npos);
    // Played in a folder of its own: the player's progress is as the run left it.
    EXPECT_EQ(test::fileBytes(data + "/s.ave"), progressAfter);

    // The run's best climb was kept next to the progress, and its replay plays as well.
    const ReplayDecode best = readReplayFile(data + "/best.replay");
    ASSERT_TRUE(best.replay) << best.error;
    EXPECT_GT(best.replay->ghost.score, 100);
    EXPECT_FALSE(best.replay->ghost.points.empty());
    const Outcome bestAgain = runMoonward({"--replay", data + "/best.replay", "--headless"});
    EXPECT_EQ(bestAgain.code, 0) << bestAgain.err;
    ASSERT_GE(bestAgain.states.size(), 1u);
}

// Climbs steered by the keyboard and by a game controller (its stick and a button), and one
// paused by the window losing its focus and resumed by a key: each replays to the same STATE
// lines. The bot launches each climb. They run one after another on the same folder, so the
// later ones begin with a high-score table and a best run.
TEST_F(ReplayTest, RunsSteeredByKeysAndAPadReplayToEveryState) {
    struct Case {
        const char* what;
        std::string script;
    };
    const std::string launch = "autoplay on\nseconds 2.5\nautoplay off\nrelease\n";
    const Case cases[] = {
        {"keys", launch + "key Left down\nseconds 0.7\nstate\nkey Left up\nkey Right down\nseconds 0.9\n"
                          "key Right up\nseconds 1\nstate\n"},
        {"pad", launch + "pad stick -1 0\nseconds 0.7\nstate\npad stick 0.6 0.2\nseconds 0.9\n"
                         "pad stick 0 0\npad Start\nseconds 1\nstate\n"},
        {"focus", launch + "focus off\nseconds 1\nfocus on\nstate\nkey P\nseconds 1\nstate\n"},
    };
    for (const Case& c : cases) {
        const std::string replay = tmp.path() + "/steered.replay";
        const Outcome recorded = runMoonward({"--headless", "--seed", "8", "--data-dir", data, "--script",
                                              tmp.file("steer.txt", c.script), "--record", replay});
        ASSERT_EQ(recorded.code, 0) << c.what << ": " << recorded.err;
        ASSERT_EQ(recorded.states.size(), 2u) << c.what;
        EXPECT_NE(recorded.states[0], recorded.states[1]) << c.what;
        const Outcome replayed = runMoonward({"--replay", replay, "--headless"});
        ASSERT_EQ(replayed.code, 0) << c.what << ": " << replayed.err;
        ASSERT_EQ(replayed.states.size(), 3u) << c.what;
        EXPECT_EQ(replayed.states[0], recorded.states[0]) << c.what;
        EXPECT_EQ(replayed.states[1], recorded.states[1]) << c.what;
        EXPECT_EQ(replayed.out.find("out of step"), std::string::npos) << c.what;
    }
}

// The replay in `path` as another version of the game would have written it.
std::string fromAnotherVersion(const std::string& path) {
    ReplayDecode d = readReplayFile(path);
    if (!d.replay) return {};
    d.replay->gameVersion = "0.0.1";
    return encodeReplay(*d.replay);
}

// A point of a state line: "character" or "ghost" {x, y}.
Vec2 pointOf(const std::string& state, const std::string& key) {
    const std::regex point("\"" + key + R"(":\{(?:"active":\w+,)?"x":([-0-9.e]+),"y":([-0-9.e]+))");
    std::smatch m;
    if (!std::regex_search(state, m, point)) return {1e9f, 1e9f};
    return {std::stof(m[1]), std::stof(m[2])};
}

// Two runs alike from the same files up to the bot's launch; the second lets go of the climb
// early, and its ghost goes on where the first run's character was at the same frame.
TEST_F(ReplayTest, TheGhostClimbsWhereTheBestRunWasAtTheSameStep) {
    const std::string second = tmp.path() + "/second";
    std::filesystem::copy(data, second);
    const Outcome best =
        runMoonward({"--headless", "--seed", "5", "--data-dir", data, "--script",
                     tmp.file("best.txt",
                              "autoplay on\nseconds 4\nstate\nseconds 1\nstate\nseconds 1\nstate\n"
                              "autoplay off\nrelease\nseconds 12\n")});
    ASSERT_EQ(best.code, 0) << best.err;
    std::filesystem::copy_file(data + "/best.replay", second + "/best.replay");
    const Outcome chased =
        runMoonward({"--headless", "--seed", "5", "--data-dir", second, "--script",
                     tmp.file("chase.txt",
                              "autoplay on\nseconds 3\nautoplay off\nrelease\nseconds 1\nstate\n"
                              "seconds 1\nstate\nseconds 1\nstate\n")});
    ASSERT_EQ(chased.code, 0) << chased.err;
    ASSERT_EQ(best.states.size(), 3u);
    ASSERT_EQ(chased.states.size(), 3u);
    for (std::size_t i = 0; i < best.states.size(); ++i) {
        const Vec2 was = pointOf(best.states[i], "character");
        const Vec2 ghost = pointOf(chased.states[i], "ghost");
        const Vec2 now = pointOf(chased.states[i], "character");
        EXPECT_TRUE(has(chased.states[i], "\"ghost\":{\"active\":true")) << i;
        // The track keeps its points on a grid of 1/256.
        EXPECT_NEAR(ghost.x, was.x, 1.0f / 256) << i;
        EXPECT_NEAR(ghost.y, was.y, 1.0f / 256) << i;
        EXPECT_GT(std::hypot(now.x - ghost.x, now.y - ghost.y), 0.5f) << "beside the character: " << i;
    }
}

TEST_F(ReplayTest, AReplayThatCannotBePlayedIsRefusedWithItsReason) {
    const std::string replay = tmp.path() + "/run.replay";
    ASSERT_EQ(runMoonward({"--headless", "--data-dir", data, "--script", tmp.file("s.txt", "frames 3\n"),
                           "--record", replay})
                  .code,
              0);
    std::vector<uint8_t> bytes = test::fileBytes(replay);
    ASSERT_GT(bytes.size(), 20u);
    bytes[12] ^= 0xff;
    const std::string damaged = tmp.file("damaged.replay", std::string(bytes.begin(), bytes.end()));
    const std::string foreign = tmp.file("foreign.replay", fromAnotherVersion(replay));
    struct Case {
        std::string path;
        std::string says;
    };
    const Case cases[] = {
        {damaged, "damaged"},
        {foreign, std::string("it was recorded by Moonward 0.0.1 and this is Moonward ") + gameVersion()},
        {tmp.file("text.replay", "frames 3\n"), "not a Moonward replay"},
        {tmp.path() + "/missing.replay", "no such file"},
    };
    for (const Case& c : cases) {
        const Outcome o = runMoonward({"--replay", c.path, "--headless"});
        EXPECT_EQ(o.code, 2) << c.path;
        EXPECT_NE(o.err.find("cannot play " + c.path + ": "), std::string::npos) << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
        EXPECT_TRUE(o.out.empty()) << o.out;
    }
}

TEST_F(ReplayTest, ADamagedOrForeignBestRunGivesAWarningAndTheGamePlays) {
    const std::string recorded = tmp.path() + "/run.replay";
    ASSERT_EQ(runMoonward({"--headless", "--data-dir", tmp.path() + "/other", "--script",
                           tmp.file("r.txt", "frames 3\n"), "--record", recorded})
                  .code,
              0);
    struct Case {
        std::string bytes;
        std::string says;
    };
    const Case cases[] = {
        {"MWRP\x01garbage", "damaged"},
        {fromAnotherVersion(recorded), "recorded by Moonward 0.0.1"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(data + "/best.replay.damaged");
        tmp.file("data/best.replay", c.bytes);
        const Outcome o = runMoonward(
            {"--headless", "--data-dir", data, "--script", tmp.file("s.txt", "frames 30\nstate\n")});
        EXPECT_EQ(o.code, 0) << o.err;
        const std::string warning = "LOG warning Best run " + data + "/best.replay cannot be used: ";
        const std::size_t at = o.out.find(warning);
        ASSERT_NE(at, std::string::npos) << o.out;
        EXPECT_NE(o.out.substr(at, 200).find(c.says), std::string::npos) << o.out.substr(at, 200);
        ASSERT_EQ(o.states.size(), 1u);
        EXPECT_TRUE(has(o.states[0], "\"ghost\":{\"active\":false")) << o.states[0];
        EXPECT_EQ(test::fileBytes(data + "/best.replay.damaged"), test::bytesOf(c.bytes));
        EXPECT_FALSE(std::filesystem::exists(data + "/best.replay"));
    }
}

}  // namespace
}  // namespace mw

/*
 * Runs the whole application inside the test process through runApplication and judges it by what
 * a shell would see: the exit code, standard output and standard error. Most tests go through a
 * fixture that writes a script into a temporary folder and plays it headless on a data folder
 * there. Refused arguments, scripts and settings are expected to give code 2 and a message naming
 * the culprit, while a data folder already in use gives code 1. The absence of STATE lines, or of
 * any output, is the evidence that a refusal came before the game ran.
 */
#include "app/application.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "app/script.h"
#include "platform/storage/data_folder_lock.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

struct Outcome {
    int code;
    std::string out, err;
};

Outcome runMoonward(std::vector<std::string> args) {
    std::ostringstream out, err;
    const int code = runApplication(args, out, err);
    return {code, out.str(), err.str()};
}

class ApplicationTest : public ::testing::Test {
protected:
    // Calls within one test share the same data folder, so a later run finds what an earlier one
    // saved. The extra flags go after the fixed ones.
    Outcome runScript(const std::string& text, std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--headless", "--data-dir", tmp.path() + "/data", "--script",
                                      tmp.file("play.txt", text)};
        args.insert(args.end(), extra.begin(), extra.end());
        return runMoonward(args);
    }
    test::TempFolder tmp;
};

TEST_F(ApplicationTest, AScriptRunsHeadlessAndPrintsItsStates) {
    // At 0.05 s a frame, the one second between the two states is 20 frames, so the second state
    // must report frame 5 + 20 = 25.
    const Outcome r = runScript("frames 5\nstate\nseconds 1\nstate\n", {"--dt", "0.05", "--seed", "7"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::istringstream lines(r.out);
    std::vector<std::string> states;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("STATE ", 0) == 0)
            states.push_back(line);
        else
            EXPECT_EQ(line.rfind("LOG ", 0), 0u) << line;  // nothing else reaches standard output
    }
    // Stops the test here on a wrong count, because the lines below index both states.
    ASSERT_EQ(states.size(), 2u) << r.out;
    EXPECT_NE(states[0].find("\"frame\":5"), std::string::npos) << states[0];
    EXPECT_NE(states[1].find("\"frame\":25"), std::string::npos) << states[1];
}

// A replay that could not be written is found before the run, not after the whole of it.
TEST_F(ApplicationTest, ARecordPathThatCannotBeWrittenStopsBeforeTheRun) {
    std::filesystem::create_directories(tmp.file("a folder"));
    // Two ways a path cannot be written: its parent folder does not exist, or the path is itself a
    // folder.
    for (const std::string& path : {tmp.file("missing/run.replay"), tmp.file("a folder")}) {
        const Outcome r = runScript("frames 5\nstate\n", {"--record", path});
        EXPECT_EQ(r.code, 2) << path;
        EXPECT_EQ(r.out.find("STATE"), std::string::npos) << path;
        EXPECT_NE(r.err.find("--record"), std::string::npos) << r.err;
    }
    const Outcome good = runScript("frames 5\nstate\n", {"--record", tmp.file("run.replay")});
    EXPECT_EQ(good.code, 0) << good.err;
    EXPECT_TRUE(std::filesystem::exists(tmp.file("run.replay")));
}

TEST_F(ApplicationTest, AMalformedScriptStopsBeforeAnythingRuns) {
    struct Case {
        std::string script;
        std::string where;  // named in the message
    };
    // Blank and comment lines count towards the line number: in the second script the bad command
    // is the third line. The first script has valid commands ahead of the bad one, so its empty
    // output shows that the whole text is checked before the first command runs.
    const Case cases[] = {
        {"frames 1\nstate\nfly away\n", "line 3: 'fly away': unknown command 'fly'"},
        {"# start\n\nframes x\nstate\n", "line 3: 'frames x'"},
        {"state\ntap 1\n", "line 2: 'tap 1'"},
        {"toggle music_toggle sideways\n", "line 1: 'toggle music_toggle sideways'"},
    };
    for (const auto& c : cases) {
        const Outcome r = runScript(c.script);
        EXPECT_EQ(r.code, 2) << c.script;
        EXPECT_NE(r.err.find(c.where), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << "nothing ran for:\n" << c.script;
    }
}

TEST_F(ApplicationTest, BadFlagsStopWithCodeTwoAndNameTheFlag) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--headless", "--seed", "many"}, {"--dt", "0"}, {"--screen", "big"}, {"--nope"}}) {
        const Outcome r = runMoonward(args);
        EXPECT_EQ(r.code, 2);
        // Picks the flag that the message must name: the second argument where --headless comes
        // first, otherwise the first.
        EXPECT_NE(r.err.find(args[args.size() > 1 && args[0] == "--headless" ? 1 : 0]), std::string::npos)
            << r.err;
        EXPECT_EQ(r.out, "");
    }
    const Outcome missing = runMoonward({"--headless", "--script", tmp.path() + "/absent.txt"});
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.err.find("--script: cannot read"), std::string::npos) << missing.err;
    const Outcome folder = runMoonward({"--headless", "--script", tmp.path()});
    EXPECT_EQ(folder.code, 2);
    const Outcome badData = runMoonward({"--headless", "--data-dir", tmp.file("file", "x")});
    EXPECT_EQ(badData.code, 2);
    EXPECT_NE(badData.err.find("data folder"), std::string::npos) << badData.err;
}

// The lock a running game holds on its data folder: this test holds it as that game would.
TEST_F(ApplicationTest, ASecondGameOnTheSameDataFolderStopsHeadlessAndWritesNothing) {
    std::filesystem::create_directories(tmp.path() + "/data");
    const std::string settings = tmp.file("data/settings.txt", "Level=3\n");
    // What a save cut short by a kill leaves: only the game holding the folder may clear it away.
    const std::string leftover = tmp.file("data/s.ave.tmp-4242-0-1f-0", "cut");
    // Optional so that the result outlives the block: the lock has to be released at its end,
    // before the later run, while the checks on the refused run follow it.
    std::optional<Outcome> second;
    {
        const DataFolderLock first(tmp.path() + "/data");
        ASSERT_TRUE(first.held()) << first.error();
        second = runScript("frames 5\nstate\n");
    }
    // Code 1, not the 2 of bad arguments: the command line is valid and the same one succeeds
    // below once the lock is gone.
    EXPECT_EQ(second->code, 1);
    EXPECT_NE(second->err.find("another Moonward is using the data folder"), std::string::npos)
        << second->err;
    EXPECT_EQ(second->out.find("STATE"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(tmp.path() + "/data/s.ave"));
    EXPECT_EQ(test::fileBytes(settings), test::bytesOf("Level=3\n"));
    EXPECT_TRUE(std::filesystem::exists(leftover));

    // Once the first game is gone the folder is free again.
    const Outcome later = runScript("frames 5\nstate\n");
    EXPECT_EQ(later.code, 0) << later.err;
    EXPECT_TRUE(std::filesystem::exists(tmp.path() + "/data/s.ave"));
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

TEST_F(ApplicationTest, ScriptsAndSettingsOutOfBoundsStopBeforeAnythingRuns) {
    // 10001 s at 0.0001 s a frame comes to 100,010,000 frames, just over the limit of 100,000,000.
    const Outcome tooLong = runScript("seconds 10001\n", {"--dt", "0.0001"});
    EXPECT_EQ(tooLong.code, 2);
    EXPECT_NE(tooLong.err.find("more than 100000000 frames"), std::string::npos) << tooLong.err;

    const std::string huge = tmp.file("huge.txt", "state\n");
    // Grows the file to one byte over the limit. Its text starts with a valid command, and the
    // message checked below must give the length as the reason.
    std::filesystem::resize_file(huge, kMaxScriptBytes + 1);
    const Outcome big = runMoonward({"--headless", "--data-dir", tmp.path() + "/data", "--script", huge});
    EXPECT_EQ(big.code, 2);
    EXPECT_NE(big.err.find("longer than 64 MiB"), std::string::npos) << big.err;
    EXPECT_EQ(big.out, "");

    // Out of range, unknown, without a value, and a good entry followed by a bad one. The
    // application refuses these outright, whereas AdSimulation::fromText by itself skips unknown
    // names and limits a fill of 3 to 1.
    for (const char* bad : {"fill=2", "delay=-1", "video=0", "speed=3", "fill", "fill=0.5,delay=x"}) {
        ::setenv("MOONWARD_ADS", bad, 1);
        // The variable belongs to the whole test process, so it is set just for this call and
        // removed before the checks; left behind, it would reach later runs.
        const Outcome r = runScript("state\n");
        ::unsetenv("MOONWARD_ADS");
        EXPECT_EQ(r.code, 2) << bad;
        EXPECT_NE(r.err.find("MOONWARD_ADS"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << bad;
    }
    ::setenv("MOONWARD_ADS", "fill=0.5,delay=2,video=5", 1);
    const Outcome good = runScript("state\n");
    ::unsetenv("MOONWARD_ADS");
    EXPECT_EQ(good.code, 0) << good.err;
}

TEST_F(ApplicationTest, HelpListsTheFlags) {
    const Outcome r = runMoonward({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* flag :
         {"--headless", "--autoplay", "--script", "--seed", "--data-dir", "--dt", "--screen", "--version",
          "Space, Up, W", "Enter", "Escape", "F11, Alt+Enter", "Start pauses"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST_F(ApplicationTest, VersionPrintsTheNameAndVersion) {
    const Outcome r = runMoonward({"--version"});
    EXPECT_EQ(r.code, 0);
    // The version macro must expand to a string literal, since it is joined to its neighbours at
    // compile time. The comparison is exact, so any extra output fails it.
    EXPECT_EQ(r.out, "Moonward " MOONWARD_TEST_VERSION "\n");
}

TEST_F(ApplicationTest, AnEmptyScriptRunsNothing) {
    const Outcome r = runScript("");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out.find("STATE"), std::string::npos);
}

}  // namespace
}  // namespace mw

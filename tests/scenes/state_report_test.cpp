#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scenario/game_fixture.h"

namespace mw {
namespace {

// The keys of the outermost object of a one-line JSON text (strings hold no escaped quotes here).
std::vector<std::string> topLevelKeys(const std::string& json) {
    std::vector<std::string> keys;
    int depth = 0;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"') {
            const std::size_t end = json.find('"', i + 1);
            if (depth == 1 && end + 1 < json.size() && json[end + 1] == ':')
                keys.push_back(json.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return keys;
}

using StateReport = GameFixture;

TEST_F(StateReport, EveryKeyOnceInBothScenes) {
    start();
    for (int scene : {0, 1}) {
        if (scene == 1) {
            rt->loadScene(1);
            frames(2);
        }
        const std::vector<std::string> keys = topLevelKeys(describeState(*rt));
        const std::set<std::string> unique(keys.begin(), keys.end());
        EXPECT_EQ(unique.size(), keys.size()) << describeState(*rt);
        for (const char* key : {"scene", "frame", "timeScale", "Level", "exp", "total_money", "skines",
                                "SkinSelected", "idioma", "settings", "paused", "highlight", "attract"})
            EXPECT_EQ(unique.count(key), 1u) << key;
        if (scene != 0) continue;
        for (const char* key :
             {"score",      "fscore",      "Score",    "maxY",         "character",  "gameOver",
              "cantDeaths", "labels",      "active",   "jumpers",      "specials",   "cantSpecial",
              "currentY",   "LastHOLEBAR", "LastBOMB", "LastMOVEMENT", "LastCoin",   "pool",
              "pending",    "audio",       "toggles",  "finishHide",   "highScores", "ghost"})
            EXPECT_EQ(unique.count(key), 1u) << key;
    }
}

}  // namespace
}  // namespace mw

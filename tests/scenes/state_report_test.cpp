/*
 * Reads the one-line JSON that describeState() gives for a running game and checks its keys and
 * how its values follow the play. Two small text scanners stand in for a JSON parser:
 * topLevelKeys() lists the outer keys, repeats included, and objectOf() cuts out one nested
 * object. The second test is a single sequence, from start-up through a game over, a rewarded
 * video and failed requests to an interstitial, so its steps depend on the ones before and cannot
 * be reordered.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ads/ads_manager.h"
#include "levels/carteles.h"
#include "platform/ads/ad_network.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

// The keys of the outermost object of a one-line JSON text (strings hold no escaped quotes here).
std::vector<std::string> topLevelKeys(const std::string& json) {
    // A vector rather than a set, so that a key written twice is still seen twice. For
    // {"a":{"b":1},"c":2} the result is a and c, because b sits at depth 2.
    std::vector<std::string> keys;
    int depth = 0;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"') {
            const std::size_t end = json.find('"', i + 1);
            // A string is a key only when a colon follows directly; a string value at the same
            // depth is followed by a comma or a brace.
            if (depth == 1 && end + 1 < json.size() && json[end + 1] == ':')
                keys.push_back(json.substr(i + 1, end - i - 1));
            // Jumps to the closing quote, so braces and brackets inside a string never change the
            // depth.
            i = end;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return keys;
}

// The text of one object of the report, "key":{...}, with its key (objects hold no strings with braces here).
std::string objectOf(const std::string& json, const std::string& key) {
    // The brace is part of the search, so a key holding a number, text or list is not matched.
    const std::size_t at = json.find("\"" + key + "\":{");
    if (at == std::string::npos) return "";
    int depth = 0;
    for (std::size_t i = json.find('{', at); i < json.size(); ++i) {
        if (json[i] == '{') ++depth;
        // The depth drops only on a closing brace, and the first return to 0 closes the object:
        // for "k":{"a":{}} it goes 1, 2, 1, 0.
        if (json[i] == '}' && --depth == 0) return json.substr(at, i - at + 1);
    }
    // An empty result contains none of the texts searched for, so an absent object fails the
    // checks that look for a value.
    return "";
}

using StateReport = GameFixture;

TEST_F(StateReport, EveryKeyOnceInBothScenes) {
    start();
    for (int scene : {0, 1}) {
        if (scene == 1) {
            rt->loadScene(1);
            // Lets the newly loaded scene run before its state is read.
            frames(2);
        }
        const std::vector<std::string> keys = topLevelKeys(describeState(*rt));
        const std::set<std::string> unique(keys.begin(), keys.end());
        // The set drops repeats, so the sizes differ as soon as one outer key is written twice.
        EXPECT_EQ(unique.size(), keys.size()) << describeState(*rt);
        for (const char* key :
             {"scene", "frame", "timeScale", "Level", "exp", "total_money", "skines", "SkinSelected",
              "idioma", "settings", "paused", "highlight", "attract", "ads", "skinNames"})
            EXPECT_EQ(unique.count(key), 1u) << key;
        // The keys below are required of scene 0 only.
        if (scene != 0) continue;
        for (const char* key :
             {"score",      "fscore",       "Score",    "maxY",      "character",   "gameOver", "cantDeaths",
              "labels",     "active",       "jumpers",  "specials",  "cantSpecial", "currentY", "LastHOLEBAR",
              "LastBOMB",   "LastMOVEMENT", "LastCoin", "pool",      "pending",     "audio",    "toggles",
              "finishHide", "highScores",   "ghost",    "signBoard", "feel"})
            EXPECT_EQ(unique.count(key), 1u) << key;
        // The shake switch, as the toggles and the settings hold it, and the skins' names.
        const std::string state = describeState(*rt);
        EXPECT_NE(objectOf(state, "toggles").find("\"shake_toggle\":true"), std::string::npos) << state;
        EXPECT_NE(objectOf(state, "settings").find("\"shake\":1"), std::string::npos) << state;
        EXPECT_NE(state.find("{\"en\":\"Moon\",\"es\":\"Luna\"}"), std::string::npos);
    }
}

// A script reads the ads and the sign board from the state as they follow the play.
TEST_F(StateReport, TheAdsAndTheSignBoardFollowThePlay) {
    start();
    // Both lambdas describe the state anew on every call, so each check sees the moment it is
    // made.
    auto ads = [&] { return objectOf(describeState(*rt), "ads"); };
    auto board = [&] { return objectOf(describeState(*rt), "signBoard"); };
    seconds(2);  // the start-up's video has loaded
    EXPECT_EQ(ads(),
              "\"ads\":{\"banner\":false,\"fullScreen\":\"none\",\"interstitialLoaded\":false,"
              "\"rewardedLoaded\":true,\"isFailed\":false,\"isClosed\":false,\"isRewardedWinned\":false}");
    // rfind() from position 0 can match only at the start, so this is a prefix test that leaves
    // the sign's text open.
    EXPECT_EQ(board().rfind("\"signBoard\":{\"active\":false,", 0), 0u) << board();

    Carteles& signs = *parts().carteles;
    // Added last so that back() below finds this very sign, whose message index then gives the
    // text to expect.
    signs.carteles.push_back(signs.levelSign(2));
    const std::string sign = signs.mensajesIngles[static_cast<std::size_t>(signs.carteles.back().nrMessage)];
    // Physics is switched off for the body so it does not move the character away from the
    // position set next.
    body().setSimulated(false);
    // Six units below the highest point reached is far enough for the next frame to end the run.
    character().object().setWorldPosition({0, parts().cameraMovement->maxY - 6, 0});
    frames(1);
    ASSERT_TRUE(launchState().gameOver);
    EXPECT_EQ(board(), "\"signBoard\":{\"active\":true,\"text\":\"" + sign + "\"}");
    seconds(2);
    EXPECT_NE(ads().find("\"banner\":true"), std::string::npos) << ads();

    game().LoadAdReward(0);
    seconds(1.6f);
    EXPECT_NE(ads().find("\"fullScreen\":\"rewarded\",\"interstitialLoaded\":false,\"rewardedLoaded\":false"),
              std::string::npos)
        << ads();
    rt->ads().steer({"finish"});  // paid, not yet handed out
    // These checks come before the next frame, which hands out the reward and clears
    // isRewardedWinned.
    EXPECT_NE(ads().find("\"fullScreen\":\"none\""), std::string::npos) << ads();
    EXPECT_NE(ads().find("\"isClosed\":true,\"isRewardedWinned\":true"), std::string::npos) << ads();
    frames(1);
    EXPECT_NE(ads().find("\"isRewardedWinned\":false"), std::string::npos) << ads();
    EXPECT_NE(ads().find("\"banner\":false"), std::string::npos) << ads();  // the power jump took it

    // With a fill of 0 the requests below find no ad and isFailed turns true; at 1 the same
    // interstitial request loads.
    rt->ads().simulation().fill = 0;
    gameLaunch(*rt).live.adsManager->adsRewarded->RequestRewardVideo();
    gameLaunch(*rt).live.adsManager->adsInterstitial->RequestInterstitial();
    seconds(2);
    EXPECT_NE(ads().find("\"isFailed\":true"), std::string::npos) << ads();
    rt->ads().simulation().fill = 1;
    gameLaunch(*rt).live.adsManager->adsInterstitial->RequestInterstitial();
    seconds(2);
    EXPECT_NE(ads().find("\"interstitialLoaded\":true"), std::string::npos) << ads();
    gameLaunch(*rt).live.adsManager->adsInterstitial->ShowIntertitial();
    // No frame runs after the show call, so the report has to change at once.
    EXPECT_NE(ads().find("\"fullScreen\":\"interstitial\""), std::string::npos) << ads();
}

}  // namespace
}  // namespace mw

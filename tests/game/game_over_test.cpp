#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "levels/carteles.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "record/high_scores.h"
#include "record/progress_file.h"
#include "replay/best_run.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

using GameOverSave = GameFixture;

// The run's experience lives in memory until the game over saves it: quitting on the game-over
// card keeps it.
TEST_F(GameOverSave, TheGameOverSavesTheRecord) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    launch();
    seconds(1);
    store().moneyAndStuff.exp += 100;
    const double exp = store().moneyAndStuff.exp;
    const ProgressRead before = readProgressFile((dir / "s.ave").string());
    ASSERT_EQ(before.status, ProgressRead::Status::Record);
    ASSERT_LT(before.record.exp, exp);  // not on disk yet
    fall();
    const ProgressRead after = readProgressFile((dir / "s.ave").string());
    ASSERT_EQ(after.status, ProgressRead::Status::Record);
    EXPECT_EQ(after.record.exp, exp);
    rt.reset();  // quit on the game-over card
    start();
    EXPECT_EQ(store().moneyAndStuff.exp, exp);
}

using FullReset = GameFixture;

TEST_F(FullReset, AsksFirstThenErasesTheProgressInMemoryAndOnDisk) {
    start(1, [](Settings& s) {
        s.set("SkinSelected", 5);
        s.set("Level", 3);
        s.set("zelk_score", 900);
    });
    store().moneyAndStuff.total_money = 80;
    store().moneyAndStuff.skines.add(5);
    store().moneyAndStuff.exp = 120;
    store().SaveMoneyAndStuff();
    launchState().bestRun.track.points = {{0, -3}, {0, -2}};
    std::FILE* best = std::fopen((dir / "best.replay").c_str(), "wb");
    ASSERT_NE(best, nullptr);
    std::fclose(best);
    HighScoreTable table;
    table.add({5000, 12, 1766000000});
    ASSERT_TRUE(HighScoreFile(dir.string(), "").save(table));
    seconds(0.6f);
    ASSERT_TRUE(game().buttonAyuda->getComponent<Button>()->click());
    SceneObject* confirm = rt->find("ResetConfirm");
    ASSERT_NE(confirm, nullptr);
    EXPECT_FALSE(confirm->activeInHierarchy());
    EXPECT_EQ(rt->findActive("HARDRESET"), nullptr);  // one stray tap erases nothing
    ASSERT_TRUE(clickByName(*rt, "ResetProgress"));
    EXPECT_TRUE(confirm->activeInHierarchy());
    ASSERT_TRUE(clickByName(*rt, "KeepProgress"));  // "No"
    EXPECT_FALSE(confirm->activeInHierarchy());
    EXPECT_EQ(store().moneyAndStuff.total_money, 80);

    ASSERT_TRUE(clickByName(*rt, "ResetProgress"));
    ASSERT_TRUE(clickByName(*rt, "HARDRESET"));  // "Yes"
    EXPECT_FALSE(std::filesystem::exists(dir / "s.ave"));
    EXPECT_FALSE(std::filesystem::exists(dir / "best.replay"));  // no ghost for a new player
    EXPECT_TRUE(launchState().bestRun.track.empty());
    EXPECT_TRUE(HighScoreFile(dir.string(), "").load().entries().empty());  // the old runs' table goes
    EXPECT_TRUE(rt->settings().all().empty());
    EXPECT_EQ(store().moneyAndStuff.total_money, 0);
    EXPECT_EQ(store().moneyAndStuff.skines.size(), 2u);
    EXPECT_EQ(store().moneyAndStuff.exp, 0);
    EXPECT_EQ(store().SkinSelected, 0);
    EXPECT_EQ(launchState().Level, 0);
    EXPECT_EQ(game().mainCharacterImage->sprite, store().skinSprite(0));

    frames(2);  // the game scene again: a later save writes the fresh progress, not the old
    EXPECT_EQ(game().mainCharacterImage->sprite, store().skinSprite(0));
    store().SaveMoneyAndStuff();
    const auto saved = store().LoadMoneyAndStuff();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->total_money, 0);
    EXPECT_FALSE(saved->skines.contains(5));
    EXPECT_EQ(game().Score, 0);
}

}  // namespace
}  // namespace mw

namespace mw {
namespace {

// The game-over card tells what the run took in coins and the best score to beat, the run's own
// when it is the new best.
TEST_F(FullReset, TheGameOverCardShowsTheRunsCoinsAndTheBestScore) {
    start(1, [](Settings& s) {
        s.set("new_tutorial", 1);
        s.set("zelk_score", 300);
    });
    launch();
    SceneObject& coin = *rt->scene().find("Coin");
    for (int i = 0; i < 2; ++i) {
        coin.setActive(true);
        character().onTriggerBegin(coin);
    }
    character().score = 120;
    fall();
    EXPECT_EQ(game().text_runCoins->text, "+2");
    EXPECT_EQ(game().text_bestOver->text, "300");
    recover();
    character().score = 450;
    fall();
    EXPECT_EQ(game().text_bestOver->text, "450");
}

}  // namespace
}  // namespace mw

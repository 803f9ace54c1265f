/*
 * Ends runs at chosen scores and follows each into the high score table, its file and the panel
 * that lists it. A run's end adds its row and decides the new-best mark against the stored best; a
 * later start reads the rows back from disk. The panel opens from both the intro and the game-over
 * card.
 */
#include "game/high_score_board.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

class Board : public GameFixture {
protected:
    HighScoreBoard& board() const { return *game().highScoreBoard; }
    void endRunAt(int score) {
        character().score = score;
        fall(2);
    }
    // Asks for the whole hierarchy, since a mark left active under a hidden card is not on the
    // screen.
    bool newBestShown() const { return board().newBest && board().newBest->activeInHierarchy(); }
};

// The stored best of 40 is what counts, not the table: 30 gets a row but no mark, and 55 gets
// both.
TEST_F(Board, EveryRunGoesInTheTableAndOnlyABetterOneIsANewBest) {
    start(1, [](Settings& s) { s.set("zelk_score", 40); });
    seconds(1);
    endRunAt(30);
    ASSERT_EQ(board().table().entries().size(), 1u);
    EXPECT_EQ(board().table().entries()[0].score, 30);
    EXPECT_EQ(board().table().entries()[0].level, launchState().Level);
    EXPECT_FALSE(newBestShown());  // 30 is not above the best of 40

    start(1);  // the next launch reads the table back
    ASSERT_EQ(board().table().entries().size(), 1u);
    seconds(1);
    endRunAt(55);
    EXPECT_TRUE(newBestShown());
    // The best row comes first, so 55 now stands ahead of the earlier 30.
    EXPECT_EQ(board().table().entries()[0].score, 55);
    EXPECT_EQ(rt->settings().get("zelk_score"), 55);  // the progress keys stay as they were kept
    EXPECT_TRUE(std::filesystem::exists(dir / "highscores.txt"));
}

// The second end of the same run replaces its row, 20 becoming 90, instead of adding another.
TEST_F(Board, ARunThatGoesOnAfterAPowerJumpKeepsOneRow) {
    start();
    seconds(1);
    endRunAt(20);
    game().NotGameOver();  // the run goes on
    body().setSimulated(true);
    endRunAt(90);
    ASSERT_EQ(board().table().entries().size(), 1u);
    EXPECT_EQ(board().table().entries()[0].score, 90);
}

TEST_F(Board, ThePanelOpensFromTheIntroAndTheGameOverCardAndShowsTheRows) {
    start();
    seconds(1.5f);
    ASSERT_TRUE(clickByName(*rt, "ShowHighScores"));
    EXPECT_TRUE(board().panel->activeSelf());
    EXPECT_TRUE(rt->findActive("empty"));
    rt->input().backKey();  // the back key closes it, as its close button does
    frames(1);
    EXPECT_FALSE(board().panel->activeSelf());
    // The panel uses up the back key, so the same press does not also pause the game.
    EXPECT_FALSE(rt->paused());

    endRunAt(77);
    ASSERT_TRUE(clickByName(*rt, "ShowHighScoresOver"));
    frames(1);
    SceneObject* row = board().panel->findDescendant("row1");
    ASSERT_TRUE(row && row->activeSelf());
    EXPECT_EQ(row->findChild("score")->getComponent<Text>()->text, "77");
    EXPECT_EQ(row->findChild("level")->getComponent<Text>()->text, "Lvl. 0");
    // The second row exists but stays hidden, as the table holds a single run.
    EXPECT_FALSE(board().panel->findDescendant("row2")->activeSelf());
    EXPECT_EQ(rt->highlight().current(), rt->findActive("CloseHighScores"));
}

TEST_F(Board, TheIntroButtonLeavesWithTheIntro) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    seconds(0.5f);
    // Checked first, so the absence at the end cannot pass merely because the button was never
    // there.
    ASSERT_TRUE(rt->findActive("ShowHighScores"));
    tap();
    seconds(1.5f);
    EXPECT_FALSE(rt->findActive("ShowHighScores"));
}

}  // namespace
}  // namespace mw

/*
 * Tests when the sign board takes signs from its waiting list: at a game over, and again at
 * intervals while it stays up. The tests queue signs directly instead of earning them, then use
 * fall() and recover() to bring the board up and put it away. Signs not yet shown stay in the
 * list, even through a scene load.
 */
#include <gtest/gtest.h>

#include "levels/carteles.h"
#include "platform/ui/text.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

class GameOverSigns : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        start();
        seconds(0.6f);
        body().setSimulated(false);
    }
    // Looked up at every call, so it can still be used after a test loads the scene again.
    Carteles& board() const { return *parts().carteles; }
    std::string shownText() const { return board().message->findChild("Text")->getComponent<Text>()->text; }
    void queue(int level) { board().carteles.push_back(board().levelSign(level)); }
};

TEST_F(GameOverSigns, AGameOverWithNoSignPendingHidesTheBoard) {
    queue(0);
    fall();
    EXPECT_TRUE(board().message->activeInHierarchy());
    recover();
    fall();  // nothing pending now: no stale sign from the last game over
    EXPECT_FALSE(board().message->activeSelf());
}

TEST_F(GameOverSigns, SeveralPendingSignsFollowOneAnotherWhileTheBoardIsUp) {
    queue(0);
    queue(1);
    queue(2);
    fall();
    const std::string first = shownText();
    // The first of the three left the list as it was shown.
    EXPECT_EQ(board().carteles.size(), 2u);
    seconds(Carteles::kSecondsPerSign + 0.1f);
    EXPECT_EQ(board().carteles.size(), 1u);
    const std::string second = shownText();
    EXPECT_NE(second, first);
    recover();  // the board goes before the third: it waits for the next game over
    // Time passing with the board away takes no sign.
    seconds(Carteles::kSecondsPerSign + 0.1f);
    EXPECT_EQ(board().carteles.size(), 1u);
    fall();
    EXPECT_TRUE(board().carteles.empty());
    EXPECT_TRUE(board().message->activeInHierarchy());
    EXPECT_NE(shownText(), second);
}

TEST_F(GameOverSigns, ASignStillPendingAtARestartIsShownAtTheNextGameOver) {
    queue(4);
    const int sign = board().carteles.front().nrMessage;
    rt->loadScene(0);  // the restart's scene load
    frames(2);
    ASSERT_EQ(board().carteles.size(), 1u);
    EXPECT_EQ(board().carteles.front().nrMessage, sign);
    // The same preparation as in SetUp, repeated for the newly loaded scene.
    seconds(0.6f);
    body().setSimulated(false);
    fall();
    EXPECT_TRUE(board().message->activeInHierarchy());
    EXPECT_EQ(shownText(), board().mensajesIngles[static_cast<std::size_t>(sign)]);
}

}  // namespace
}  // namespace mw

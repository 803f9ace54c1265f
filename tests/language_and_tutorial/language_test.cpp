#include <gtest/gtest.h>

#include "language_and_tutorial/show_black_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "scenario/game_fixture.h"

namespace mw {
namespace {

using Language = GameFixture;

TEST_F(Language, EnglishWithoutAKeyAndSpanishOnceChosen) {
    start(1, [](Settings& s) { s.set("new_tutorial", 1); });
    ShowBlackScreen& screen = *parts().blackScreen;
    EXPECT_EQ(screen.textTryAgain->text, "Try Again!");
    EXPECT_EQ(screen.textTapToJump->text, "Tap\r\nto jump...");
    EXPECT_EQ(screen.textTextMoon4->text, "{NUMBER} skins left, you can do it!");

    ASSERT_TRUE(rt->find("buttonIdioma")->getComponent<Button>()->click());
    EXPECT_TRUE(screen.Idioma_Object->activeSelf());
    launchState().countTutorial = 3;
    ASSERT_TRUE(rt->findActive("SeleccionarLenguaje1")->getComponent<Button>()->click());
    EXPECT_EQ(launchState().idioma, Idiomas::es);
    EXPECT_EQ(rt->settings().get("idioma"), 1);
    EXPECT_FALSE(rt->settings().has("new_tutorial"));
    EXPECT_EQ(launchState().countTutorial, 0);
    EXPECT_FALSE(screen.Idioma_Object->activeSelf());
    seconds(0.7f);  // the slide, then the new game scene
    ShowBlackScreen& again = *parts().blackScreen;
    EXPECT_EQ(again.textTryAgain->text, "¡Inténtalo de nuevo!");
    EXPECT_EQ(again.textTapToJump->text, "Toca\r\npara saltar...");
    EXPECT_EQ(again.textSkins->text, "Avatar");
    EXPECT_FALSE(game().TutorialAlreadyLearned);  // the tutorial plays again

    seconds(0.6f);
    game().GoToSkins();
    seconds(0.7f);
    EXPECT_EQ(rt->scene().find("textSelectSkin")->getComponent<Text>()->text, "Selección de avatar");
}

TEST_F(Language, ALanguageOutsideTheTwoChangesNoLabel) {
    start();
    ShowBlackScreen& screen = *parts().blackScreen;
    screen.textLvl->text = "as the scene has it";
    screen.CambiarIdioma(static_cast<Idiomas>(4));
    EXPECT_EQ(screen.textLvl->text, "as the scene has it");
}

TEST_F(Language, TheTutorialScreenClosesOnAPressOnlyWhenArmed) {
    start();
    seconds(0.6f);  // the opening slide, which takes the presses it covers, is gone
    ShowBlackScreen& screen = *parts().blackScreen;
    screen.ShowTutorial();
    tap();
    EXPECT_TRUE(screen.Tutorial_Object->activeSelf());
    screen.MostrarTutorial();
    frames(1);
    rt->input().pointerDown({540, 1800});
    frames(1);
    EXPECT_FALSE(screen.Tutorial_Object->activeSelf());  // hidden on the frame of the press
    EXPECT_FALSE(launchState().tutorial);
}

// What opens the tutorial screen on a press and runs before the screen in the frame (a
// kept-alive object does): the press that opened it is not the press that closes it.
struct OpensTheTutorialOnAPress : Component {
    ShowBlackScreen* screen = nullptr;
    void onFrame() override {
        if (screen && input().pressBegan() && !gameLaunch(runtime()).values.tutorial)
            screen->MostrarTutorial();
    }
};

TEST_F(Language, TheTutorialScreenIsNotClosedByThePressThatOpensIt) {
    start();
    seconds(0.6f);
    ShowBlackScreen& screen = *parts().blackScreen;
    rt->keptAlive().createObject("TutorialOpener").addComponent<OpensTheTutorialOnAPress>().screen = &screen;
    rt->input().pointerDown({540, 1800});
    frames(1);
    ASSERT_TRUE(launchState().tutorial);
    EXPECT_TRUE(screen.Tutorial_Object->activeSelf());
    frames(1);
    EXPECT_TRUE(screen.Tutorial_Object->activeSelf());  // the press held down is no new one
    rt->input().pointerUp({540, 1800});
    frames(1);
    rt->input().pointerDown({540, 1800});
    frames(1);
    EXPECT_FALSE(screen.Tutorial_Object->activeSelf());  // the next press closes it
}

}  // namespace
}  // namespace mw

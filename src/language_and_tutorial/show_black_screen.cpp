/*
 * Keeps the language and the tutorial flag in the launch values and switches the two screens on
 * and off. A choice made in SeleccionarLenguaje is stored, resets the tutorial count and starts
 * the scene slide; it writes no labels itself, which is CambiarIdioma's part. While the tutorial
 * flag is set, onFrame waits for a press and closes the screen through EndTutorial.
 */
#include "language_and_tutorial/show_black_screen.h"

#include "game/game_launch.h"
#include "game/game_manager.h"
#include "game/settings_keys.h"
#include "language_and_tutorial/localized_texts.h"
#include "platform/device/log.h"
#include "platform/scene/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"
#include "platform/storage/settings.h"
#include "platform/ui/text.h"
#include "scene_change/transition_and_change.h"

namespace mw {

void ShowBlackScreen::CambiarIdioma(Idiomas idioma) {
    const bool es = idioma == Idiomas::es;
    // A value that is neither language leaves the labels as they were.
    if (!es && idioma != Idiomas::en) return;
    Log::warning(es ? "ESPAÑOL" : "INGLES");
    using T = GameSceneTexts;
    const std::pair<Text*, LocalizedText> labels[] = {
        {textTutorialLeft, T::textTutorialLeft},
        {textTutorialRight, T::textTutorialRight},
        {textSkins, T::textSkins},
        {textTapToContinue, T::textTapToContinue},
        {textTryAgain, T::textTryAgain},
        {textLvl, T::textLvl},
        {textNextLevel, T::textNextLevel},
        {textLvlUp, T::textLvlUp},
        {textTextMoon1, T::textTextMoon1},
        {textTextMoon2, T::textTextMoon2},
        {textTextMoon3, T::textTextMoon3},
        {textTextMoon4, T::textTextMoon4},
        {textTapToJump, T::textTapToJump},
        {textErrorAd, T::textErrorAd},
    };
    for (const auto& [label, text] : labels)
        if (label) label->text = es ? text.es : text.en;
}

void ShowBlackScreen::MostrarTutorial() {
    gameLaunch(runtime()).values.tutorial = true;
    shownAt_ = time().frameCount();
    if (Tutorial_Object) Tutorial_Object->setActive(true);
}

// Only shows the object: the flag and the frame stay as they are, so a press closes it only if
// MostrarTutorial has set the flag.
void ShowBlackScreen::ShowTutorial() {
    if (Tutorial_Object) Tutorial_Object->setActive(true);
}

void ShowBlackScreen::EndTutorial() {
    if (Tutorial_Object) Tutorial_Object->setActive(false);
    gameLaunch(runtime()).values.tutorial = false;
}

void ShowBlackScreen::MostrarLeguaje() {
    if (Idioma_Object) Idioma_Object->setActive(true);
}

void ShowBlackScreen::SeleccionarLenguaje(int i) {
    gameLaunch(runtime()).values.idioma = static_cast<Idiomas>(i);
    setting::idioma.write(settings(), i);
    setting::new_tutorial.clear(settings());
    gameLaunch(runtime()).values.countTutorial = 0;
    if (gameManager && gameManager->transitionAndChange) {
        TransitionAndChange& slide = *gameManager->transitionAndChange;
        slide.isTransitioning = true;
        slide.startRoutine(slide.SlideRoutine(slide.posRight, {0, 0}, 0));
    }
    if (Idioma_Object) Idioma_Object->setActive(false);
}

void ShowBlackScreen::onFrame() {
    // Strictly later than the frame MostrarTutorial ran in: shown in frame 100, the tutorial can
    // close from frame 101 on.
    if (gameLaunch(runtime()).values.tutorial && (input().pressBegan() || input().tapBegan()) &&
        time().frameCount() > shownAt_)
        EndTutorial();
}

}  // namespace mw

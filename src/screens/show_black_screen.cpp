#include "screens/show_black_screen.h"

#include "game/game_manager.h"
#include "platform/scene/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/time.h"

namespace mw {

// The labels are written in English by the scene data; the Spanish texts arrive with the
// language screen.
void ShowBlackScreen::CambiarIdioma(Idiomas) {}

void ShowBlackScreen::MostrarTutorial() {
    if (!tutorialScreen) return;
    tutorialScreen->setActive(true);
    showing = true;
    shownAt = time().frameCount();
}

void ShowBlackScreen::onFrame() {
    if (showing && input().pressBegan() && time().frameCount() > shownAt) {
        tutorialScreen->setActive(false);
        showing = false;
    }
}

}  // namespace mw

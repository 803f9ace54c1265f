// The language screen, opened from the intro and the game-over card.
#include <string>

#include "game/game_manager.h"
#include "language_and_tutorial/localized_label.h"
#include "language_and_tutorial/show_black_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/art/game_art.h"
#include "scenes/game_interface.h"
#include "scenes/game_scene.h"
#include "scenes/interface_kit.h"
#include "scenes/scene_kit.h"

namespace mw {

void buildLanguageScreen(SceneObject& canvas, GameSceneParts& parts) {
    const GameArt& art = gameArt();
    GameManager& gm = *parts.gameManager;
    // The language screen: English or Spanish, then the game starts again in it.
    SceneObject& languages = canvas.createChild("LanguageScreen");
    dimmer(languages, "dim", true);
    // The card holds the two choices and the way out, with an even margin above and below.
    addPicture(place(languages, "panel", {540, 920}, {880, 820}), art.panel);
    ShowBlackScreen& screen = *parts.blackScreen;
    for (int i = 0; i < 2; ++i) {
        Button& choice =
            roundButton(languages, "SeleccionarLenguaje" + std::to_string(i),
                        {540, i == 0 ? 1180.0f : 900.0f}, 170, i == 0 ? art.buttonRound : art.buttonRoundWarm,
                        art.iconLanguage, [&screen, i] { screen.SeleccionarLenguaje(i); });
        addLabel(place(choice.object(), "label", {0, -120}, {400, 60}), i == 0 ? "English" : "Español", 50);
    }
    roundButton(languages, "CloseLanguage", {540, 640}, 130, art.buttonRound, art.iconClose, [&languages] {
        languages.setActive(false);
    }).pressedByBack = true;
    languages.setActive(false);
    screen.Idioma_Object = &languages;
    screen.gameManager = &gm;
    gm.buttonIdioma->getComponent<Button>()->onClick.push_back([&screen] { screen.MostrarLeguaje(); });
    parts.introPanels.push_back(&languages);
}

}  // namespace mw

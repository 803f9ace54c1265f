// The pause card, over everything of the game scene.
#include "game/pause_card.h"
#include "language_and_tutorial/localized_label.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/art/game_art.h"
#include "scenes/game_interface.h"
#include "scenes/interface_kit.h"
#include "scenes/scene_kit.h"

namespace mw {

// The pause card, over everything of the game scene: Resume (also Escape and B) and Quit.
void buildPauseCard(SceneObject& canvas) {
    const GameArt& art = gameArt();
    PauseCard& pause = canvas.addComponent<PauseCard>();
    SceneObject& card = canvas.createChild("PauseCard");
    // The dim catches presses too: nothing under the card can be pressed while the game waits.
    dimmer(card, "dim", true);
    addPicture(place(card, "panel", {540, 985}, {760, 590}), art.panel);
    addLabel(place(card, "title", {540, 1160}, {680, 110}), "Paused", 90)
        .object()
        .addComponent<LocalizedLabel>("Paused", "Pausa");
    Button& resume = roundButton(card, "Resume", {380, 920}, 180, art.buttonRoundGreen, art.iconPlay,
                                 [&pause] { pause.Resume(); });
    resume.highlightFirst = true;
    resume.pressedByBack = true;
    addLabel(place(resume.object(), "label", {0, -135}, {300, 60}), "Resume", 48)
        .object()
        .addComponent<LocalizedLabel>("Resume", "Seguir");
    Button& quit = roundButton(card, "Quit", {700, 920}, 180, art.buttonRoundWarm, art.iconClose,
                               [&pause] { pause.Quit(); });
    addLabel(place(quit.object(), "label", {0, -135}, {300, 60}), "Quit", 48)
        .object()
        .addComponent<LocalizedLabel>("Quit", "Salir");
    card.setActive(false);
    pause.card = &card;
}

}  // namespace mw

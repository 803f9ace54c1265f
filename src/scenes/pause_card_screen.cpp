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
namespace {

// The row of Export and Import progress under Resume and Quit, and how much taller the card is
// with it.
constexpr float kProgressFilesRow = 650;
constexpr float kProgressFilesRoom = 270;

// Export and Import progress: the card's round buttons, smaller than Resume and Quit, each
// with its caption under it (two lines in Spanish).
void buildProgressFiles(SceneObject& face, PauseCard& pause) {
    const GameArt& art = gameArt();
    SceneObject& row = face.createChild("ProgressFiles");
    auto caption = [](Button& on, const char* en, const char* es) {
        Text& text = addLabel(place(on.object(), "label", {0, -125}, {300, 100}), en, 42);
        text.wrap = true;
        text.minFontSize = 30;
        text.object().addComponent<LocalizedLabel>(en, es);
    };
    caption(roundButton(row, "ExportProgress", {380, kProgressFilesRow}, 140, art.buttonRound, art.iconExport,
                        [&pause] { pause.ExportProgress(); }),
            "Export progress", "Exportar el progreso");
    caption(roundButton(row, "ImportProgress", {700, kProgressFilesRow}, 140, art.buttonRound, art.iconImport,
                        [&pause] { pause.ImportProgress(); }),
            "Import progress", "Importar un progreso");
    row.setActive(false);  // until the card shows where the front end moves files
    pause.progressFiles = &row;
    pause.progressFilesRoom = kProgressFilesRoom;
}

}  // namespace

// The pause card, over everything of the game scene: Resume (also Escape and B) and Quit, and
// in a browser Export and Import progress under them.
void buildPauseCard(SceneObject& canvas) {
    const GameArt& art = gameArt();
    PauseCard& pause = canvas.addComponent<PauseCard>();
    SceneObject& card = canvas.createChild("PauseCard");
    // The dim catches presses too: nothing under the card can be pressed while the game waits.
    dimmer(card, "dim", true);
    SceneObject& face = card.createChild("face");
    SceneObject& panel = place(face, "panel", {540, 985}, {760, 590});
    addPicture(panel, art.panel);
    addLabel(place(face, "title", {540, 1160}, {680, 110}), "Paused", 90)
        .object()
        .addComponent<LocalizedLabel>("Paused", "Pausa");
    Button& resume = roundButton(face, "Resume", {380, 920}, 180, art.buttonRoundGreen, art.iconPlay,
                                 [&pause] { pause.Resume(); });
    resume.highlightFirst = true;
    resume.pressedByBack = true;
    addLabel(place(resume.object(), "label", {0, -135}, {300, 60}), "Resume", 48)
        .object()
        .addComponent<LocalizedLabel>("Resume", "Seguir");
    Button& quit = roundButton(face, "Quit", {700, 920}, 180, art.buttonRoundWarm, art.iconClose,
                               [&pause] { pause.Quit(); });
    addLabel(place(quit.object(), "label", {0, -135}, {300, 60}), "Quit", 48)
        .object()
        .addComponent<LocalizedLabel>("Quit", "Salir");
    buildProgressFiles(face, pause);
    card.setActive(false);
    pause.card = &card;
    pause.face = &face;
    pause.panel = &panel;
}

}  // namespace mw

// The help panel: how to play, the switches kept in the settings, and the full reset.
#include "game/game_feel.h"
#include "game/game_manager.h"
#include "game/world_board_switch.h"
#include "language_and_tutorial/localized_label.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "replay/ghost.h"
#include "scenes/art/game_art.h"
#include "scenes/game_interface.h"
#include "scenes/game_scene.h"
#include "scenes/interface_kit.h"
#include "scenes/scene_kit.h"

namespace mw {
namespace {

// The row of switches and the reset under the help's text.
constexpr float kSwitchRow = 900;
// Behind a question that cannot be undone the screen goes dark, so the question stands alone.
const Color kModalDim{0.03f, 0.02f, 0.1f, 0.78f};

void buildHelpSwitches(SceneObject& helpPanel, GameSceneParts& parts) {
    const GameArt& art = gameArt();
    // The switches stand in one row above the way out, each with its caption under it, and
    // room for more; the reset stands apart at the row's end.
    constexpr float kSwitchAt[] = {250, 445, 640};
    auto switchCaption = [](SceneObject& on, const char* en, const char* es) {
        Text& caption = addLabel(place(on, "label", {0, -92}, {184, 56}), en, 38);
        caption.minFontSize = 26;
        caption.object().addComponent<LocalizedLabel>(en, es);
    };
    // The ghost of the best run, on or off (kept in the settings).
    Toggle& ghostToggle = roundToggle(helpPanel, "ghost_toggle", {kSwitchAt[0], kSwitchRow}, 110,
                                      art.buttonRound, art.iconClose, art.skins.front());
    switchCaption(ghostToggle.object(), "Ghost", "Fantasma");
    if (parts.ghost) parts.ghost->ghost_toggle = &ghostToggle;
    // The screen's shake at a launch and at the moon (kept in the settings).
    Toggle& shakeToggle = roundToggle(helpPanel, "shake_toggle", {kSwitchAt[1], kSwitchRow}, 110,
                                      art.buttonRound, art.iconShakeOff, art.iconShake);
    switchCaption(shakeToggle.object(), "Shake", "Temblor");
    parts.feel->shake_toggle = &shakeToggle;
    // The world board, off until the player turns it on (kept in the settings). Its caption may
    // take two lines: the Spanish is long.
    Toggle& worldToggle = roundToggle(helpPanel, "world_board_toggle", {kSwitchAt[2], kSwitchRow}, 110,
                                      art.buttonRound, art.iconClose, art.iconTrophy);
    Text& worldLabel =
        addLabel(place(worldToggle.object(), "label", {0, -110}, {184, 100}), "World board", 38);
    worldLabel.wrap = true;
    worldLabel.minFontSize = 26;
    worldLabel.object().addComponent<LocalizedLabel>("World board", "Marcador mundial");
    helpPanel.addComponent<WorldBoardSwitch>().world_board_toggle = &worldToggle;
}

// The question before the full reset.
SceneObject& buildResetConfirm(SceneObject& helpPanel, GameManager& gm) {
    const GameArt& art = gameArt();
    // The question is a card of its own over a darkened screen: nothing of the help shows through.
    SceneObject& confirm = helpPanel.createChild("ResetConfirm");
    SceneObject& confirmDim = place(confirm, "dim", {540, 960}, {1080, 1920});
    addPicture(confirmDim, art.white, kModalDim).raycastTarget = true;
    addPicture(place(confirm, "panel", {540, 960}, {820, 640}), art.panel);
    Text& question = addLabel(place(confirm, "question", {540, 1110}, {700, 220}), "", 54);
    question.wrap = true;
    question.object().addComponent<LocalizedLabel>(
        "Erase all progress? Coins, skins and levels will be lost.",
        "¿Borrar todo el progreso? Se perderán las monedas, los avatares y los niveles.");
    // Keeping is the safe side: on the left, large, and the one the keys hold first; erasing is
    // red with a bin, smaller, on the right.
    Button& no = roundButton(confirm, "KeepProgress", {370, 860}, 160, art.buttonRoundGreen, art.iconBack,
                             [&confirm] { confirm.setActive(false); });
    // On keys the safe answer is the one at hand, and the back key's.
    no.highlightFirst = true;
    no.pressedByBack = true;
    addLabel(place(no.object(), "label", {0, -112}, {260, 56}), "No", 46)
        .object()
        .addComponent<LocalizedLabel>("No", "No");
    Button& yes = roundButton(confirm, "HARDRESET", {710, 860}, 130, art.buttonRoundDanger, art.iconErase,
                              [&gm] { gm.HARDRESET(); });
    addLabel(place(yes.object(), "label", {0, -112}, {260, 56}), "Yes", 46, Color::rgb(0xff6b6b))
        .object()
        .addComponent<LocalizedLabel>("Yes", "Sí");
    confirm.setActive(false);
    return confirm;
}

}  // namespace

void buildHelpPanel(SceneObject& canvas, GameSceneParts& parts) {
    const GameArt& art = gameArt();
    GameManager& gm = *parts.gameManager;
    // Help: how to play, and the full reset.
    SceneObject& helpPanel = canvas.createChild("HelpPanel");
    dimmer(helpPanel, "dim", true);
    addPicture(place(helpPanel, "panel", {540, 990}, {880, 1020}), art.panel);
    Text& helpText = addLabel(place(helpPanel, "text", {540, 1230}, {760, 460}), "", 50);
    helpText.wrap = true;
    helpText.object().addComponent<LocalizedLabel>(
        "Tap the lower screen to jump off the floor. Hold left or right to steer. Bounce on the pads, grab "
        "coins and climb to the moon!",
        "Toca la parte de abajo para saltar del suelo. Mantén a la izquierda o a la derecha para girar. "
        "¡Rebota en los saltadores, junta monedas y sube hasta la luna!");
    roundButton(helpPanel, "CloseHelp", {540, 640}, 150, art.buttonRound, art.iconClose, [&helpPanel] {
        helpPanel.setActive(false);
    }).pressedByBack = true;
    buildHelpSwitches(helpPanel, parts);
    // One stray tap must not erase everything: the reset asks first.
    Button& reset =
        roundButton(helpPanel, "ResetProgress", {835, kSwitchRow}, 110, art.buttonRoundDanger, art.iconErase);
    Text& resetCaption =
        addLabel(place(reset.object(), "label", {0, -110}, {180, 100}), "Reset progress", 38);
    resetCaption.wrap = true;
    resetCaption.object().addComponent<LocalizedLabel>("Reset progress", "Borrar progreso");
    SceneObject& confirm = buildResetConfirm(helpPanel, gm);
    reset.onClick.push_back([&confirm] { confirm.setActive(true); });
    helpPanel.setActive(false);
    gm.buttonAyuda->getComponent<Button>()->onClick.push_back([&helpPanel, &confirm] {
        confirm.setActive(false);
        helpPanel.setActive(true);
    });
    parts.introPanels.push_back(&helpPanel);
}

}  // namespace mw

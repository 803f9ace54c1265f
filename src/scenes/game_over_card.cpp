// The game-over card and the language button beside it.
#include "game/game_manager.h"
#include "language_and_tutorial/localized_label.h"
#include "language_and_tutorial/show_black_screen.h"
#include "levels/carteles.h"
#include "platform/ui/button.h"
#include "platform/ui/clip_player.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_stack.h"
#include "scenes/art/game_art.h"
#include "scenes/follow_alpha.h"
#include "scenes/game_interface.h"
#include "scenes/game_scene.h"
#include "scenes/interface_kit.h"
#include "scenes/scene_kit.h"

namespace mw {
namespace {

// Shown by the high-score board when the run beat the best score: it crowns the score, above
// it and between two stars, so a new best reads as the run's prize before anything else.
void buildNewBestRow(SceneObject& card) {
    const GameArt& art = gameArt();
    SceneObject& newBest = place(card, "newBest", {0, 0}, {700, 96});
    addLabel(place(newBest, "text", {0, 0}, {520, 96}), "New best!", 76, kGold)
        .object()
        .addComponent<LocalizedLabel>("New best!", "¡Nuevo récord!");
    for (float side : {-1.0f, 1.0f})
        addPicture(place(newBest, side < 0 ? "starLeft" : "starRight", {side * 305, 4}, {76, 76}), art.star,
                   kGold)
            .raycastTarget = false;
    newBest.setActive(false);
}

// What the run brought in, and the best score to beat.
void buildRunStatsRow(SceneObject& card, GameManager& gm) {
    const GameArt& art = gameArt();
    SceneObject& stats = place(card, "runStats", {0, 0}, {760, 70});
    addPicture(place(stats, "coinIcon", {-330, 0}, {60, 60}), art.coin).raycastTarget = false;
    gm.text_runCoins =
        &addLabel(place(stats, "runCoins", {-215, 0}, {160, 64}), "+0", 52, {}, Text::Align::Left);
    Text& statsBest =
        addLabel(place(stats, "bestCaption", {-30, 0}, {190, 64}), "BEST", 44, kGold, Text::Align::Right);
    statsBest.object().addComponent<LocalizedLabel>("BEST", "RÉCORD");
    gm.text_bestOver =
        &addLabel(place(stats, "bestOver", {220, 0}, {290, 64}), "0", 52, kGold, Text::Align::Left);
}

// The ways on: again, to the skins, or a power jump for a video.
void buildGameOverButtons(SceneObject& card, GameManager& gm) {
    const GameArt& art = gameArt();
    SceneObject& leave = place(card, "buttons", {0, 0}, {800, 190});
    roundButton(leave, "Restart", {-180, 0}, 180, art.buttonRoundGreen, art.iconRestart, [&gm] {
        gm.Restart();
    }).highlightFirst = true;
    roundButton(leave, "GoToSkins", {180, 0}, 180, art.buttonRound, art.iconSkins, [&gm] { gm.GoToSkins(); });
    SceneObject& powerJumpRow = place(card, "powerJump", {0, 0}, {420, 226});
    Button& powerJump = roundButton(powerJumpRow, "buttonAd", {0, 33}, 160, art.buttonRoundWarm,
                                    art.iconVideo, [&gm] { gm.LoadAdReward(0); });
    addLabel(place(powerJump.object(), "label", {0, -108}, {420, 50}), "Power jump", 40, kGold)
        .object()
        .addComponent<LocalizedLabel>("Power jump", "Supersalto");
    powerJump.object().addComponent<ClipPlayer>(pulse(), true).playOnCreate = true;
    gm.buttonAd = &powerJump.object();
}

// The language button has a place of its own beside the card, not on it, shown with it.
void buildGameOverSide(SceneObject& canvas, SceneObject& over, GameSceneParts& parts) {
    const GameArt& art = gameArt();
    ShowBlackScreen* blackScreen = parts.blackScreen;
    SceneObject& side = canvas.createChild("screenGameOverSide");
    roundButton(side, "MostrarLeguaje", {990, 1605}, 100, art.buttonRound, art.iconLanguage,
                [blackScreen] { blackScreen->MostrarLeguaje(); });
    side.setActive(false);
    FollowActive& sideFollows = canvas.addComponent<FollowActive>();
    sideFollows.source = &over;
    sideFollows.target = &side;
}

}  // namespace

void buildGameOverCard(SceneObject& canvas, GameSceneParts& parts) {
    const GameArt& art = gameArt();
    GameManager& gm = *parts.gameManager;
    // The game-over screen: a card that closes up when there is no sign to show, its rows
    // stacked from its top edge, and the language button in its top-right corner.
    SceneObject& over = canvas.createChild("screenGameOver");
    dimmer(over, "dim");
    SceneObject& card = place(over, "panel", {540, 945}, {880, 1230});  // top edge at 1560
    addPicture(card, art.panel);
    VerticalStack& rows = card.addComponent<VerticalStack>();
    rows.padding = 58;
    rows.spacing = 10;
    // Clear of the corner button on both sides, so the title stays centred.
    addLabel(place(card, "title", {0, 0}, {600, 120}), "GAME OVER", 96)
        .object()
        .addComponent<LocalizedLabel>("GAME OVER", "FIN DEL JUEGO");
    buildNewBestRow(card);
    gm.text_score = &addLabel(place(card, "text_score", {0, 0}, {760, 150}), "0", 140, kGold);
    buildRunStatsRow(card, gm);
    SceneObject& message = place(card, "message", {0, 0}, {780, 330});
    addPicture(place(message, "image", {0, 80}, {170, 170}), art.signs.front());
    Text& signText = addLabel(place(message, "Text", {0, -85}, {760, 150}), "", 44);
    signText.wrap = true;
    message.setActive(false);
    parts.carteles->message = &message;
    parts.blackScreen->textTryAgain =
        &addLabel(place(card, "textTryAgain", {0, 0}, {800, 80}), "Try Again!", 64);
    buildGameOverButtons(card, gm);
    rows.layout();
    over.setActive(false);
    buildGameOverSide(canvas, over, parts);
    gm.screenGameOver = &over;
}

}  // namespace mw

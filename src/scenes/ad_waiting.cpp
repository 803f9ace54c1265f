// What stands over the screen while an ad loads, and the sign when it could not.
#include "game/game_manager.h"
#include "language_and_tutorial/localized_label.h"
#include "language_and_tutorial/show_black_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/clip_player.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/art/game_art.h"
#include "scenes/follow_alpha.h"
#include "scenes/game_interface.h"
#include "scenes/game_scene.h"
#include "scenes/interface_kit.h"
#include "scenes/scene_kit.h"

namespace mw {

void buildAdWaiting(SceneObject& canvas, GameSceneParts& parts) {
    const GameArt& art = gameArt();
    GameManager& gm = *parts.gameManager;
    // The house ads show a skin there is to win.
    gm.houseAdPicture = art.skins[30 % art.skins.size()];
    // Waiting indicator, on a dark disc of its own so it shows over the white card, and the ad
    // error sign.
    SceneObject& spinner = place(canvas, "spinner", {540, 960}, {170, 170});
    addPicture(place(spinner, "disc", {0, 0}, {230, 230}), art.buttonRound, Color{0.12f, 0.1f, 0.3f, 0.92f})
        .raycastTarget = false;
    addPicture(place(spinner, "ring", {0, 0}, {170, 170}), art.spinner, kGold).raycastTarget = false;
    spinner.addComponent<ClipPlayer>(spin(), true).playOnCreate = true;
    spinner.setActive(false);
    gm.spinner = &spinner;
    // The ad error sign dims what is under it (the sign's own picture, which fades away with
    // it), and lets presses through as before.
    SceneObject& error = place(canvas, "errorAdMessage", {540, 960}, {1080, 1920});
    addPicture(error, art.white, kDim).raycastTarget = false;
    // Over the game-over card it hides the rows under its score, with or without a sign.
    SceneObject& errorCard = place(error, "card", {0, -8}, {880, 565});
    addPicture(errorCard, art.panel);
    errorCard.addComponent<FollowAlpha>().source = error.getComponent<Image>();
    errorCard.getComponent<FollowAlpha>()->scale = 1 / kDim.a;
    Text& errorText = addLabel(place(error, "text", {0, 130}, {780, 240}),
                               "Error loading the ad, check your connection and try again.", 44);
    errorText.wrap = true;
    parts.blackScreen->textErrorAd = &errorText;
    addPicture(place(error, "smile", {0, -110}, {180, 180}), art.coin);
    error.setActive(false);
    gm.errorAdMessage = &error;
}

}  // namespace mw

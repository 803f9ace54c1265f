// The tutorial screen of a first-time player's first launch.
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

void buildTutorialScreen(SceneObject& canvas, GameSceneParts& parts) {
    const GameArt& art = gameArt();
    GameManager& gm = *parts.gameManager;
    // The tutorial screen: shown while a first-time player's character hangs after the first launch.
    SceneObject& tutorial = canvas.createChild("TutorialScreen");
    dimmer(tutorial, "dim");
    parts.blackScreen->textTapToContinue =
        &addLabel(place(tutorial, "textTapToContinue", {540, 1000}, {900, 90}), "(Tap to continue)", 60);
    for (int i = 0; i < 2; ++i) {
        SceneObject& arrow =
            place(tutorial, i == 0 ? "arrowLeft" : "arrowRight", {i == 0 ? 230.0f : 850.0f, 560}, {220, 220});
        // The press that closes the tutorial screen may land on an arrow: it must reach the game.
        Image& picture = addPicture(arrow, i == 0 ? art.arrowLeft : art.arrowRight);
        picture.raycastTarget = false;
        gm.RIGHT_LEFT.push_back(&picture);
        Text& hold = addLabel(place(arrow, "hold", {0, -160}, {300, 70}), "hold", 56);
        (i == 0 ? parts.blackScreen->textTutorialLeft : parts.blackScreen->textTutorialRight) = &hold;
    }
    tutorial.setActive(false);
    parts.blackScreen->Tutorial_Object = &tutorial;
}

}  // namespace mw

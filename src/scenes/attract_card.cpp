// The card over the title show's demo.
#include "language_and_tutorial/localized_label.h"
#include "platform/ui/button.h"
#include "platform/ui/clip_player.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scenes/art/game_art.h"
#include "scenes/game_interface.h"
#include "scenes/interface_kit.h"
#include "scenes/scene_kit.h"

namespace mw {

// Over the attract mode's demo the intro stays on top, the climb going on behind it: the logo,
// the name and the call to press, which ends the demo.
void buildAttractCard(SceneObject& canvas) {
    // The card keeps to a band above the middle of the screen, where the camera holds the
    // climber: the climb is seen under it, not behind the logo.
    SceneObject& card = canvas.createChild("AttractCard");
    addPicture(place(card, "Logo", {540, 1335}, {250, 250}), gameArt().logo).raycastTarget = false;
    addLabel(place(card, "Title", {540, 1150}, {800, 120}), "MOONWARD", 100);
    SceneObject& prompt =
        place(card, "PressToPlay", {540, 220}, {1000, 90});  // under the climber on the floor
    addLabel(prompt, "Press to play", 58);
    prompt.addComponent<LocalizedLabel>("Press to play", "Pulsa para jugar");
    prompt.addComponent<ClipPlayer>(pulse(), true).playOnCreate = true;
}

}  // namespace mw

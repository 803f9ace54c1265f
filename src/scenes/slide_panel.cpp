// The sliding panel every scene opens and closes with: the sky's colour, the game's name and a
// turning loader, over everything else.
#include "platform/scene/scene.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_rect.h"
#include "scene_change/loader_script.h"
#include "scene_change/transition_and_change.h"
#include "scenes/art/game_art.h"
#include "scenes/game_scene.h"
#include "scenes/scene_kit.h"

namespace mw {

TransitionAndChange& buildSlidePanel(Scene& scene) {
    const GameArt& art = gameArt();
    SceneObject& canvas = scene.createObject("TransitionCanvas");
    canvas.addComponent<OverlayCanvas>().order = 10;
    canvas.addComponent<UiRect>(Vec2{1080, 1920});
    // The slide's positions are 768 units from the covering place: the panel's parent is scaled
    // so that 768 of its units are the screen's width.
    constexpr float kScale = 1080.0f / 768.0f;
    SceneObject& frame = canvas.createChild("Slide");
    frame.setLocalPosition({540, 960, 0});
    frame.transform().setLocalScale({kScale, kScale});
    SceneObject& panel = place(frame, "TransitionPanel", {0, 0}, {768, 1920 / kScale});
    addPicture(panel, art.white, Color::rgb(0x8fd3f4));
    addPicture(place(panel, "sky", {0, 0}, {768, 1920 / kScale}), art.skyGradient, Color::rgb(0x3f9be8))
        .raycastTarget = false;
    addLabel(place(panel, "title", {0, 90}, {720, 110}), "MOONWARD", 92);
    SceneObject& spinner = place(panel, "loader", {0, -90}, {90, 90});
    addPicture(spinner, art.spinner).raycastTarget = false;
    panel.addComponent<LoaderScript>().spinner = &spinner;
    return panel.addComponent<TransitionAndChange>();
}

}  // namespace mw

// The intro of the game scene: the logo, the title, the prompts and the row of round buttons.
#include "game/game_manager.h"
#include "language_and_tutorial/localized_label.h"
#include "language_and_tutorial/show_black_screen.h"
#include "platform/ui/button.h"
#include "platform/ui/clip_player.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "replay/attract.h"
#include "scenes/art/game_art.h"
#include "scenes/follow_alpha.h"
#include "scenes/game_interface.h"
#include "scenes/game_scene.h"
#include "scenes/interface_kit.h"
#include "scenes/scene_kit.h"

namespace mw {

void buildIntro(SceneObject& canvas, GameSceneParts& parts) {
    const GameArt& art = gameArt();
    GameManager& gm = *parts.gameManager;
    // The intro: logo, title and prompt, and the buttons that go with the first tap.
    SceneObject& intro = canvas.createChild("Intro");
    SceneObject& logo = place(intro, "Logo", {540, 1185}, {430, 430});
    gm.Logo = &addPicture(logo, art.logo);
    gm.Logo->raycastTarget = false;  // the first tap may land on it
    SceneObject& title = place(intro, "Title", {540, 905}, {900, 160});
    addLabel(title, "MOONWARD", 132);
    title.addComponent<FollowAlpha>().source = gm.Logo;
    // In the demo its card shows the logo and the name all along: the intro's own, which would
    // lie on them, stay out of sight.
    if (gameLaunch(Runtime::current()).values.attract.playing) gm.Logo->color.a = 0;
    // Clear of the screen's edges in every language.
    SceneObject& start = place(intro, "StartPrompt", {540, 430}, {880, 90});
    addLabel(start, "Tap down here to start", 58);
    start.addComponent<LocalizedLabel>("Tap down here to start", "Toca aquí abajo para empezar");
    start.addComponent<FollowAlpha>().source = gm.Logo;
    start.addComponent<ClipPlayer>(pulse(), true).playOnCreate = true;
    start.setActive(!gameLaunch(Runtime::current()).values.attract.playing);  // the demo's card asks instead
    // The call to jump stands on a dark pill of its own, readable over any pad that passes.
    SceneObject& upTextBacking = place(intro, "upTextBacking", {540, 700}, {520, 190});
    addPicture(upTextBacking, art.panel, Color{0.16f, 0.16f, 0.36f, 0}).raycastTarget = false;
    SceneObject& upText = place(intro, "upText", {540, 700}, {480, 170});
    gm.upText = &addLabel(upText, "Tap\r\nto jump...", 62, Color{1, 1, 1, 0});
    FollowAlpha& backingAlpha = upTextBacking.addComponent<FollowAlpha>();
    backingAlpha.sourceText = gm.upText;
    backingAlpha.scale = 0.7f;
    parts.blackScreen->textTapToJump = gm.upText;

    // One row across the screen: skins, language, help, the table of best runs, and last the
    // coin video, which comes and goes.
    Button& skins = roundButton(intro, "buttonSkins", {kIntroRow[0], 1530}, 150, art.buttonRoundGreen,
                                art.iconSkins, [&gm] { gm.GoToSkins(); });
    gm.buttonSkins = &skins.object();
    parts.blackScreen->textSkins =
        &addLabel(place(skins.object(), "textSkins", {0, -105}, {190, 50}), "Skins", 38);
    SceneObject& exclamation = place(skins.object(), "exclamationSkins", {55, 55}, {60, 60});
    addPicture(exclamation, art.exclamation).raycastTarget = false;
    exclamation.setActive(false);
    gm.exclamationSkins = &exclamation;
    Button& language =
        roundButton(intro, "buttonIdioma", {kIntroRow[1], 1530}, 150, art.buttonRound, art.iconLanguage);
    gm.buttonIdioma = &language.object();
    Button& help =
        roundButton(intro, "buttonAyuda", {kIntroRow[2], 1530}, 150, art.buttonRound, art.iconHelp);
    gm.buttonAyuda = &help.object();
    // Every round button says what it opens, under it as the skins' does.
    auto introCaption = [](SceneObject& button, const char* en, const char* es) {
        Text& caption = addLabel(place(button, "caption", {0, -105}, {190, 50}), en, 38);
        caption.object().addComponent<LocalizedLabel>(en, es);
    };
    introCaption(language.object(), "Language", "Idioma");
    introCaption(help.object(), "Help", "Ayuda");
    Button& coins = roundButton(intro, "buttonCoinx10", {kIntroRow[4], 1530}, 150, art.buttonRoundWarm,
                                art.iconVideo, [&gm] { gm.LoadAdReward(1); });
    addLabel(place(coins.object(), "label", {0, -105}, {200, 50}), "+15", 42, kGold);
    coins.object().addComponent<ClipPlayer>(pulse(), true).playOnCreate = true;
    coins.object().setActive(false);
    gm.buttonCoinx10 = &coins.object();
}

}  // namespace mw

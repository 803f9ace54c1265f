// The heads-up display of the game scene, and what answers the game's events on it.
#include "character/main_character_controller.h"
#include "game/game_feel.h"
#include "game/game_manager.h"
#include "language_and_tutorial/localized_label.h"
#include "language_and_tutorial/show_black_screen.h"
#include "platform/audio/sound_source.h"
#include "platform/scene/camera.h"
#include "platform/scene/draw_blend.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "replay/attract.h"
#include "scenes/art/game_art.h"
#include "scenes/game_interface.h"
#include "scenes/game_scene.h"
#include "scenes/interface_kit.h"
#include "scenes/scene_kit.h"
#include "scenes/sounds/game_sounds.h"

namespace mw {
namespace {

// The strip behind the heads-up display, dark at the screen's top fading to nothing below it.
const Color kHudBacking{0.06f, 0.05f, 0.2f, 0.6f};
}  // namespace

SceneObject& buildHud(SceneObject& canvas, GameSceneParts& parts) {
    const GameArt& art = gameArt();
    GameManager& gm = *parts.gameManager;
    // Counters: score top-left, coins top-right, level and experience between them; the best
    // score under the score. Every box has its own ground, so a long number shrinks in its box
    // instead of running into its neighbour. A soft dark strip behind them keeps every text
    // readable over any pad, cloud or sky, and no caption is smaller than a thumb's glance reads.
    SceneObject& hud = canvas.createChild("Hud");
    addPicture(place(hud, "backing", {540, 1700}, {1080, 440}), art.skyGradient, kHudBacking).raycastTarget =
        false;
    // On a screen taller than the game's, the strip goes on up to the screen's top edge in its
    // top colour (the gradient is opaque at the top).
    SceneObject& backingAbove = place(hud, "backingAbove", {540, 1920 + 960}, {1080, 1920});
    addPicture(backingAbove, art.white, kHudBacking).raycastTarget = false;
    backingAbove.addComponent<FillsBars>();
    gm.realScore =
        &addLabel(place(hud, "realScore", {235, 1830}, {410, 110}), "0", 104, {}, Text::Align::Left);
    gm.realScore->minFontSize = 40;
    // The caption stands right against its number, however short it is in the language.
    Text& bestCaption = addLabel(place(hud, "bestCaption", {150, 1735}, {250, 72}), "BEST", kHudCaption,
                                 kGold, Text::Align::Right);
    bestCaption.minFontSize = kHudCaption;
    bestCaption.object().addComponent<LocalizedLabel>("BEST", "RÉCORD");
    gm.bestScore = &addLabel(place(hud, "bestScore", {450, 1735}, {350, 72}), "0", kHudCaption, kGold,
                             Text::Align::Left);
    gm.bestScore->minFontSize = kHudCaption;
    SceneObject& coinIcon = place(hud, "coinIcon", {795, 1830}, {84, 84});
    addPicture(coinIcon, art.coin);
    gm.text_money =
        &addLabel(place(hud, "text_money", {952, 1830}, {196, 100}), "0", 70, {}, Text::Align::Left);
    // "Lvl." before its number, on the score's line.
    parts.blackScreen->textLvl = &addLabel(place(hud, "levelCaption", {520, 1830}, {130, 64}), "Lvl.",
                                           kHudCaption, Color::rgb(0xdff4ff), Text::Align::Right);
    parts.blackScreen->textLvl->minFontSize = kHudCaption;
    gm.level_text =
        &addLabel(place(hud, "level_text", {645, 1830}, {110, 90}), "0", 76, {}, Text::Align::Left);
    // The experience bar has a row of its own, wide enough for the longest count at a caption's size.
    addPicture(place(hud, "expBar", {505, 1640}, {610, 66}), art.expBarBack);
    gm.nextUpgrade = &addLabel(place(hud, "nextUpgrade", {505, 1640}, {580, 64}), "0/500", kHudCaption);
    // Only a count of a billion points shrinks it, and then a little.
    gm.nextUpgrade->minFontSize = 40;
    // "Next lvl:" and, after its colon, the sign of what the next level brings.
    SceneObject& textNext = place(hud, "textNext", {150, 1570}, {240, 64});
    parts.blackScreen->textNextLevel =
        &addLabel(textNext, "Next lvl:", kHudCaption, Color::rgb(0xdff4ff), Text::Align::Right);
    parts.blackScreen->textNextLevel->minFontSize = kHudCaption;
    textNext.setActive(false);
    gm.textNext = &textNext;
    SceneObject& nextImprove = place(hud, "nextImprove", {335, 1570}, {90, 90});
    addPicture(nextImprove, art.signs.front());
    nextImprove.setActive(false);
    gm.nextImprove = &nextImprove;
    SceneObject& moreExp = place(hud, "moreExp", {530, 1570}, {240, 64});
    addLabel(moreExp, "EXP x1.5", kHudCaption, kGold).minFontSize = kHudCaption;
    moreExp.setActive(false);
    gm.moreExp = &moreExp;
    gm.music_toggle =
        &roundToggle(hud, "music_toggle", {990, 1718}, 104, art.buttonRound, art.iconMusic, art.iconMusicOff);
    gm.sound_toggle =
        &roundToggle(hud, "sound_toggle", {870, 1718}, 104, art.buttonRound, art.iconSound, art.iconSoundOff);
    return hud;
}

void buildGameFeel(SceneObject& canvas, SceneObject& hud, GameSceneParts& parts) {
    const GameArt& art = gameArt();
    GameManager& gm = *parts.gameManager;
    // What answers the game's events on the screen: a coin flying to its counter, the best
    // score passed mid-run, the burst of a level up (wired below, with the level-up card).
    GameFeel& feel = canvas.addComponent<GameFeel>();
    parts.feel = &feel;
    feel.camera = parts.camera;
    feel.cameraBlend = parts.camera ? parts.camera->getComponent<DrawBlend>() : nullptr;
    feel.characterImage = parts.character ? parts.character->object().getComponent<Image>() : nullptr;
    SceneObject& coinIcon = *hud.findChild("coinIcon");
    feel.coinCounter = &coinIcon;
    feel.coinNumber = &gm.text_money->object();
    SceneObject& flyer = place(hud, "coinFlyer", {795, 1830}, {90, 90});
    addPicture(flyer, art.coin).raycastTarget = false;
    flyer.setActive(false);
    feel.coinFlyer = &flyer;
    SceneObject& bestFlash = place(canvas, "newBestFlash", {540, 1250}, {760, 130});
    Text& bestFlashText = addLabel(place(bestFlash, "text", {0, 0}, {760, 130}), "New best!", 96, kGold);
    bestFlashText.color.a = 0;
    bestFlashText.object().addComponent<LocalizedLabel>("New best!", "¡Nuevo récord!");
    Animator& bestFlashAnimator = bestFlash.addComponent<Animator>();
    bestFlashAnimator.addClip("flash", riseAndFade(1.0f));
    feel.audio = &canvas.addComponent<SoundSource>();
    // The title show replays a best run: its passing of the best is no news.
    if (!gameLaunch(Runtime::current()).values.attract.playing) {
        feel.newBestFlash = &bestFlashAnimator;
        feel.newBestClip = gameSoundEffects().newBest;
    }
    feel.levelUpFanfare = gameSoundEffects().win;
}

}  // namespace mw

// The interface of the game scene: the counters, the intro, the game-over screen, the level-up
// announcement, the tutorial and help screens, laid out on the 1080 x 1920 overlay canvas.
#include <algorithm>
#include <cmath>
#include <string>

#include "character/main_character_controller.h"
#include "game/game_feel.h"
#include "game/game_manager.h"
#include "game/high_score_board.h"
#include "game/pause_card.h"
#include "game/world_board_page.h"
#include "game/world_board_switch.h"
#include "platform/audio/sound_source.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scene/camera.h"
#include "platform/scene/draw_blend.h"
#include "platform/scene/same_bits_math.h"
#include "platform/scene/scene.h"
#include "platform/ui/animation_clip.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/clip_player.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/vertical_stack.h"
#include "progression/carteles.h"
#include "progression/improvements_system.h"
#include "progression/level_table.h"
#include "replay/attract.h"
#include "replay/ghost.h"
#include "scenes/art/game_art.h"
#include "scenes/follow_alpha.h"
#include "scenes/game_scene.h"
#include "scenes/scene_kit.h"
#include "scenes/sounds/game_sounds.h"
#include "screens/localized_label.h"
#include "screens/show_black_screen.h"
#include "world/scene_controller.h"
#include "world_board/board_cache.h"

namespace mw {
namespace {

const Color kGold = Color::rgb(0xffc83d);
const Color kDim{0.05f, 0.05f, 0.15f, 0.45f};
// The strip behind the heads-up display, dark at the screen's top fading to nothing below it.
const Color kHudBacking{0.06f, 0.05f, 0.2f, 0.6f};
// The smallest caption of the heads-up display: about 16 pixels of capital letter on a phone's
// 540 x 960 screen.
constexpr float kHudCaption = 46;
// Behind a question that cannot be undone the screen goes dark, so the question stands alone.
const Color kModalDim{0.03f, 0.02f, 0.1f, 0.78f};
// Where the intro's round buttons stand across the screen.
constexpr float kIntroRow[] = {140, 340, 540, 740, 940};

// Pops an announcement in with a small overshoot, holds it, then fades it away.
AnimationClip popInHoldFade(float hold) {
    const float total = 0.35f + hold + 0.4f;
    return AnimationClip{total, {}, [hold](SceneObject& o, float t) {
                             float s = 1, a = 1;
                             if (t < 0.35f) {
                                 const float k = t / 0.35f;
                                 s = k < 0.7f ? 1.15f * (k / 0.7f) : 1.15f - 0.15f * ((k - 0.7f) / 0.3f);
                             } else if (t > 0.35f + hold) {
                                 a = 1 - (t - 0.35f - hold) / 0.4f;
                                 if (a < 0) a = 0;
                             }
                             o.transform().setLocalScale({s, s});
                             for (std::size_t i = 0; i < o.childCount(); ++i) {
                                 SceneObject* c = o.child(i);
                                 if (auto* img = c->getComponent<Image>()) img->color.a = a;
                                 if (auto* txt = c->getComponent<Text>()) {
                                     txt->color.a = a;
                                     txt->outlineColor.a = 0.85f * a;
                                 }
                             }
                         }};
}

// Flashes a line in over the climb, rising a little as it holds, then fades it away.
AnimationClip riseAndFade(float hold) {
    const float total = 0.15f + hold + 0.45f;
    return AnimationClip{total, {}, [hold](SceneObject& o, float t) {
                             float a = 1;
                             if (t < 0.15f) a = t / 0.15f;
                             if (t > 0.15f + hold) a = std::max(0.0f, 1 - (t - 0.15f - hold) / 0.45f);
                             if (t >= 0.6f + hold) a = 0;
                             for (std::size_t i = 0; i < o.childCount(); ++i) {
                                 SceneObject* c = o.child(i);
                                 c->setLocalPosition({0, 60 * t, 0});
                                 if (auto* txt = c->getComponent<Text>()) {
                                     txt->color.a = a;
                                     txt->outlineColor.a = 0.85f * a;
                                 }
                             }
                         }};
}

// A gentle pulse for buttons that invite a press.
AnimationClip pulse() {
    return AnimationClip{1.2f, {}, [](SceneObject& o, float t) {
                             const float s = 1 + 0.06f * sameBitsSin(t / 1.2f * 6.2831853f);
                             o.transform().setLocalScale({s, s});
                         }};
}

AnimationClip spin() {
    return AnimationClip{1.0f, {}, [](SceneObject& o, float t) { o.transform().setLocalRotation(-360 * t); }};
}

// A panel's shade over the whole screen; a modal one takes every press while the panel is up.
// On a screen of another shape it shades the sky in the bars beside the game's screen too.
SceneObject& dimmer(SceneObject& parent, const char* name, bool modal = false) {
    SceneObject& d = place(parent, name, {540, 960}, {3 * 1080, 3 * 1920});
    addPicture(d, gameArt().white, kDim).raycastTarget = modal;
    d.addComponent<FillsBars>();
    return d;
}

// The table of the best runs: its panel, the buttons that open it on the intro and the game-over
// card, and the "New best!" line of the game-over card.
SceneObject& buildHighScorePanel(SceneObject& canvas, GameManager& gm) {
    const GameArt& art = gameArt();
    HighScoreBoard& board = canvas.addComponent<HighScoreBoard>();
    gm.highScoreBoard = &board;

    SceneObject& panel = canvas.createChild("HighScoresPanel");
    dimmer(panel, "dim", true);
    // The card closes up around the runs there are, its top edge where it stands: a short table
    // or none leaves no empty band before the way out.
    SceneObject& card = place(panel, "panel", {540, 980}, {900, 1320});  // top edge at 1640
    addPicture(card, art.panel);
    VerticalStack& rows = card.addComponent<VerticalStack>();
    rows.padding = 40;
    rows.spacing = 6;
    addPicture(place(place(card, "trophyRow", {0, 0}, {110, 130}), "trophy", {0, 0}, {110, 110}),
               art.iconTrophy, kGold);
    addLabel(place(card, "title", {0, 0}, {760, 130}), "Best runs", 80)
        .object()
        .addComponent<LocalizedLabel>("Best runs", "Mejores partidas");
    for (int i = 0; i < static_cast<int>(HighScoreTable::kRows); ++i) {
        SceneObject& row = place(card, "row" + std::to_string(i + 1), {0, 0}, {800, 64});
        const Color c = i == 0 ? kGold : Color{};
        // The score has room for ten digits at the size of the rest of the row.
        addLabel(place(row, "rank", {-358, 0}, {70, 60}), "", 40, c, Text::Align::Right);
        addLabel(place(row, "score", {-165, 0}, {290, 60}), "", 44, c, Text::Align::Right);
        addLabel(place(row, "level", {75, 0}, {160, 60}), "", 36, c, Text::Align::Left);
        addLabel(place(row, "date", {290, 0}, {220, 60}), "", 34, c, Text::Align::Left);
        row.setActive(false);
        board.rows.push_back(&row);
    }
    Text& empty = addLabel(place(card, "empty", {0, 0}, {760, 200}), "", 50);
    empty.wrap = true;
    empty.object().addComponent<LocalizedLabel>("No runs yet: climb!", "Aún no hay partidas: ¡a subir!");
    board.empty = &empty;
    SceneObject& leave = place(card, "closeRow", {0, 0}, {800, 190});
    Button& close = roundButton(leave, "CloseHighScores", {0, 0}, 140, art.buttonRound, art.iconClose,
                                [&board] { board.HideTable(); });
    close.highlightFirst = true;
    close.pressedByBack = true;
    rows.layout();
    panel.setActive(false);
    board.panel = &panel;

    // The World page, over the table: the world board's top runs and the player's rank.
    WorldBoardPage& worldPage = canvas.addComponent<WorldBoardPage>();
    Button& showWorld = roundButton(leave, "ShowWorldBoard", {-190, 0}, 100, art.buttonRound,
                                    art.iconLanguage, [&worldPage] { worldPage.Show(); });
    addLabel(place(showWorld.object(), "label", {-130, 0}, {150, 44}), "World", 32)
        .object()
        .addComponent<LocalizedLabel>("World", "Mundial");
    SceneObject& world = canvas.createChild("WorldBoardPanel");
    dimmer(world, "dim", true);
    SceneObject& worldCard = place(world, "panel", {540, 980}, {900, 1440});
    addPicture(worldCard, art.panel);
    VerticalStack& worldRows = worldCard.addComponent<VerticalStack>();
    worldRows.padding = 40;
    worldRows.spacing = 6;
    addLabel(place(worldCard, "title", {0, 0}, {760, 130}), "World board", 80)
        .object()
        .addComponent<LocalizedLabel>("World board", "Marcador mundial");
    for (std::size_t i = 0; i < BoardView::kRows; ++i) {
        SceneObject& row = place(worldCard, "row" + std::to_string(i + 1), {0, 0}, {800, 64});
        const Color c = i == 0 ? kGold : Color{};
        addLabel(place(row, "rank", {-330, 0}, {110, 60}), "", 40, c, Text::Align::Right);
        addLabel(place(row, "name", {-20, 0}, {420, 60}), "", 40, c, Text::Align::Left);
        addLabel(place(row, "score", {290, 0}, {200, 60}), "", 44, c, Text::Align::Right);
        row.setActive(false);
        worldPage.rows.push_back(&row);
    }
    worldPage.mine = &addLabel(place(worldCard, "mine", {0, 0}, {760, 70}), "", 44, kGold);
    Text& worldStatus = addLabel(place(worldCard, "status", {0, 0}, {760, 150}), "", 40);
    worldStatus.wrap = true;
    worldPage.status = &worldStatus;
    Text& worldNotice = addLabel(place(worldCard, "notice", {0, 0}, {760, 130}), "", 30, kGold);
    worldNotice.wrap = true;
    worldPage.notice = &worldNotice;
    SceneObject& worldLeave = place(worldCard, "closeRow", {0, 0}, {800, 190});
    Button& worldClose = roundButton(worldLeave, "CloseWorldBoard", {0, 0}, 140, art.buttonRound,
                                     art.iconClose, [&worldPage] { worldPage.Hide(); });
    worldClose.highlightFirst = true;
    worldClose.pressedByBack = true;
    worldRows.layout();
    world.setActive(false);
    worldPage.panel = &world;

    if (SceneObject* intro = canvas.findChild("Intro")) {
        Button& open = roundButton(*intro, "ShowHighScores", {kIntroRow[3], 1530}, 150, art.buttonRound,
                                   art.iconTrophy, [&board] { board.ShowTable(); });
        addLabel(place(open.object(), "caption", {0, -105}, {190, 50}), "Best runs", 38)
            .object()
            .addComponent<LocalizedLabel>("Best runs", "Récords");
        board.introButton = &open.object();
        board.introPeer = gm.buttonAyuda;
    }
    if (gm.screenGameOver) {
        roundButton(*gm.screenGameOver, "ShowHighScoresOver", {175, 1485}, 100, art.buttonRound,
                    art.iconTrophy, [&board] { board.ShowTable(); });
        if (SceneObject* card = gm.screenGameOver->findChild("panel"))
            board.newBest = card->findChild("newBest");
    }
    return panel;
}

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

}  // namespace

void buildGameInterface(Scene& scene, GameSceneParts& parts) {
    const GameArt& art = gameArt();
    GameManager& gm = *parts.gameManager;

    SceneObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<OverlayCanvas>();
    UiRect& uiCanvas = canvas.addComponent<UiRect>(Vec2{1080, 1920});
    canvas.setLocalPosition({0, 0, 0});
    parts.overlay = &canvas;
    parts.world->UICanvas = &uiCanvas;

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

    // What answers the game's events on the screen: a coin flying to its counter, the best
    // score passed mid-run, the burst of a level up (wired below, with the level-up card).
    GameFeel& feel = canvas.addComponent<GameFeel>();
    parts.feel = &feel;
    feel.camera = parts.camera;
    feel.cameraBlend = parts.camera ? parts.camera->getComponent<DrawBlend>() : nullptr;
    feel.characterImage = parts.character ? parts.character->object().getComponent<Image>() : nullptr;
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
    // (Scenes are built by the runtime that loads them, the current one while it does.)
    if (!gameLaunch(Runtime::current()).values.attract.playing) {
        feel.newBestFlash = &bestFlashAnimator;
        feel.newBestClip = gameSounds().newBest;
    }
    feel.levelUpFanfare = gameSounds().win;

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
    // Shown by the high-score board when the run beat the best score: it crowns the score, above
    // it and between two stars, so a new best reads as the run's prize before anything else.
    SceneObject& newBest = place(card, "newBest", {0, 0}, {700, 96});
    addLabel(place(newBest, "text", {0, 0}, {520, 96}), "New best!", 76, kGold)
        .object()
        .addComponent<LocalizedLabel>("New best!", "¡Nuevo récord!");
    for (float side : {-1.0f, 1.0f})
        addPicture(place(newBest, side < 0 ? "starLeft" : "starRight", {side * 305, 4}, {76, 76}), art.star,
                   kGold)
            .raycastTarget = false;
    newBest.setActive(false);
    gm.text_score = &addLabel(place(card, "text_score", {0, 0}, {760, 150}), "0", 140, kGold);
    // What the run brought in, and the best score to beat.
    SceneObject& stats = place(card, "runStats", {0, 0}, {760, 70});
    addPicture(place(stats, "coinIcon", {-330, 0}, {60, 60}), art.coin).raycastTarget = false;
    gm.text_runCoins =
        &addLabel(place(stats, "runCoins", {-215, 0}, {160, 64}), "+0", 52, {}, Text::Align::Left);
    Text& statsBest =
        addLabel(place(stats, "bestCaption", {-30, 0}, {190, 64}), "BEST", 44, kGold, Text::Align::Right);
    statsBest.object().addComponent<LocalizedLabel>("BEST", "RÉCORD");
    gm.text_bestOver =
        &addLabel(place(stats, "bestOver", {220, 0}, {290, 64}), "0", 52, kGold, Text::Align::Left);
    SceneObject& message = place(card, "message", {0, 0}, {780, 330});
    addPicture(place(message, "image", {0, 80}, {170, 170}), art.signs.front());
    Text& signText = addLabel(place(message, "Text", {0, -85}, {760, 150}), "", 44);
    signText.wrap = true;
    message.setActive(false);
    parts.carteles->message = &message;
    parts.blackScreen->textTryAgain =
        &addLabel(place(card, "textTryAgain", {0, 0}, {800, 80}), "Try Again!", 64);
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
    rows.layout();
    ShowBlackScreen* blackScreen = parts.blackScreen;
    over.setActive(false);
    // The language button has a place of its own beside the card, not on it, shown with it.
    SceneObject& side = canvas.createChild("screenGameOverSide");
    roundButton(side, "MostrarLeguaje", {990, 1605}, 100, art.buttonRound, art.iconLanguage,
                [blackScreen] { blackScreen->MostrarLeguaje(); });
    side.setActive(false);
    FollowActive& sideFollows = canvas.addComponent<FollowActive>();
    sideFollows.source = &over;
    sideFollows.target = &side;
    gm.screenGameOver = &over;

    // The level-up announcement.
    SceneObject& levelUp = place(canvas, "cartelLevel", {540, 1300}, {520, 440});  // above the character
    levelUp.transform().setLocalScale({0, 0});
    // Wide enough that the longest caption keeps clear of the card's border.
    addPicture(place(levelUp, "card", {0, -25}, {520, 440}), art.panel, Color{1, 1, 1, 0}).raycastTarget =
        false;
    Image& picture = addPicture(place(levelUp, "cartelAnimated", {0, 55}, {220, 220}), art.signs.front(),
                                Color{1, 1, 1, 0});
    Text& levelUpText = addLabel(place(levelUp, "caption", {0, -150}, {420, 90}), "Level Up!", 84, kGold);
    parts.blackScreen->textLvlUp = &levelUpText;
    levelUpText.color.a = 0;
    // Its burst of gold sparks, the level up's fanfare on the screen.
    SceneObject& levelBurst = place(levelUp, "burst", {0, 55}, {0, 0});
    ParticleEmitter& sparks = levelBurst.addComponent<ParticleEmitter>();
    sparks.sprite = art.spark;
    sparks.burst = 36;
    sparks.duration = 0.1f;
    sparks.lifeMin = 0.5f;
    sparks.lifeMax = 0.9f;
    sparks.speedMin = 300;
    sparks.speedMax = 700;
    sparks.sizeStart = 100;
    sparks.sizeEnd = 20;
    sparks.colorStart = Color::rgb(0xffd23d);
    sparks.colorEnd = Color::rgb(0xffc83d, 0);
    sparks.drag = 2.5f;
    sparks.maxParticles = 36;
    feel.levelUpBurst = &sparks;
    Animator& levelAnimator = levelUp.addComponent<Animator>();
    levelAnimator.addClip("animation", popInHoldFade(1.4f));
    parts.levels->cartelLevel = &levelAnimator;
    parts.levels->cartelAnimated = &picture;
    parts.levels->gameManager = &gm;
    parts.levels->carteles = parts.carteles;
    parts.levels->LevelClip = gameSoundEffects().levelUp;
    parts.levels->object().addComponent<SoundSource>();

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

    // The language screen: English or Spanish, then the game starts again in it.
    SceneObject& languages = canvas.createChild("LanguageScreen");
    dimmer(languages, "dim", true);
    // The card holds the two choices and the way out, with an even margin above and below.
    addPicture(place(languages, "panel", {540, 920}, {880, 820}), art.panel);
    ShowBlackScreen& screen = *parts.blackScreen;
    for (int i = 0; i < 2; ++i) {
        Button& choice =
            roundButton(languages, "SeleccionarLenguaje" + std::to_string(i),
                        {540, i == 0 ? 1180.0f : 900.0f}, 170, i == 0 ? art.buttonRound : art.buttonRoundWarm,
                        art.iconLanguage, [&screen, i] { screen.SeleccionarLenguaje(i); });
        addLabel(place(choice.object(), "label", {0, -120}, {400, 60}), i == 0 ? "English" : "Español", 50);
    }
    roundButton(languages, "CloseLanguage", {540, 640}, 130, art.buttonRound, art.iconClose, [&languages] {
        languages.setActive(false);
    }).pressedByBack = true;
    languages.setActive(false);
    screen.Idioma_Object = &languages;
    screen.gameManager = &gm;
    language.onClick.push_back([&screen] { screen.MostrarLeguaje(); });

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
    // The switches stand in one row above the way out, each with its caption under it, and
    // room for more; the reset stands apart at the row's end.
    constexpr float kSwitchRow = 900;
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
    feel.shake_toggle = &shakeToggle;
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
    // One stray tap must not erase everything: the reset asks first.
    Button& reset =
        roundButton(helpPanel, "ResetProgress", {835, kSwitchRow}, 110, art.buttonRoundDanger, art.iconErase);
    Text& resetCaption =
        addLabel(place(reset.object(), "label", {0, -110}, {180, 100}), "Reset progress", 38);
    resetCaption.wrap = true;
    resetCaption.object().addComponent<LocalizedLabel>("Reset progress", "Borrar progreso");
    // The question is a card of its own over a darkened screen: nothing of the help shows through.
    SceneObject& confirm = helpPanel.createChild("ResetConfirm");
    reset.onClick.push_back([&confirm] { confirm.setActive(true); });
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
    helpPanel.setActive(false);
    help.onClick.push_back([&helpPanel, &confirm] {
        confirm.setActive(false);
        helpPanel.setActive(true);
    });

    parts.introPanels = {&helpPanel, &buildHighScorePanel(canvas, gm), &languages};
    buildPauseCard(canvas);
    if (gameLaunch(Runtime::current()).values.attract.playing) buildAttractCard(canvas);

    gm.carteles = parts.carteles;
    gm.blackScreen = parts.blackScreen;
    gm.animationScale = Curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});  // up and back down
}

}  // namespace mw

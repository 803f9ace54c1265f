// Every screen and card of the game, in both languages and with the longest values, drawn with
// the real font: every text inside its box and on the screen, none cut, no two texts or buttons
// on top of each other, a card's texts inside its drawn line and its buttons inside its edge, the
// world's words clear of the heads-up display and nothing under the ad banner. With
// MOONWARD_LAYOUT_SHOTS set to a folder, each screen is also written there as a PNG to look at.
#if MOONWARD_HAS_SDL
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../platform/sdl/keep_libraries_loaded.h"
#include "game/pause_card.h"
#include "levels/carteles.h"
#include "levels/level_table.h"
#include "platform/ads/ad_network.h"
#include "platform/device/log.h"
#include "platform/scene/scene.h"
#include "platform/sdl/frame_layout.h"
#include "platform/sdl/window.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"
#include "record/high_scores.h"
#include "replay/attract.h"
#include "scenario/game_fixture.h"
#include "scenes/art/game_art.h"
#include "skins/centred_skin_status.h"
#include "skins/zoom_effect_skins.h"
#include "world_board/board_cache.h"
#include "world_board/board_notice.h"

namespace mw {
namespace {

using sdl::DrawnBox;
using sdl::DrawnText;
using sdl::FrameLayout;
using sdl::LayoutRect;

constexpr int kBiggestScore = INT_MAX;  // 2,147,483,647
constexpr int kMostCoins = 999999;

std::string pathOf(const SceneObject* o) {
    std::string path = o ? o->name() : "?";
    for (const SceneObject* p = o ? o->parent() : nullptr; p; p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool overlap(const LayoutRect& a, const LayoutRect& b) {
    constexpr float kTouch = 0.5f;  // boxes that only touch are neighbours, not on top of each other
    return a.x + kTouch < b.right() && b.x + kTouch < a.right() && a.y + kTouch < b.bottom() &&
           b.y + kTouch < a.bottom();
}

bool inside(const LayoutRect& inner, const LayoutRect& outer, float slack = 0.75f) {
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.right() <= outer.right() + slack && inner.bottom() <= outer.bottom() + slack;
}

std::string show(const LayoutRect& r) {
    return "[" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + " " +
           std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h)) + "]";
}

const SceneObject* rootOf(const SceneObject* o) {
    while (o && o->parent()) o = o->parent();
    return o;
}

bool isBelow(const SceneObject* o, const SceneObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

struct Piece {
    std::string what;
    const SceneObject* object;
    LayoutRect box;
    int order;
    const LayoutRect* ink = nullptr;  // what a text drew; none for a button
};

// A language, and the width of the window (portrait, 9:16): a phone's 540 and the full 1080.
struct Look {
    Idiomas language;
    int width;
};

class Layout : public GameFixture, public ::testing::WithParamInterface<Look> {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        sdl::WindowOptions options;
        options.width = GetParam().width;
        options.height = GetParam().width * 16 / 9;
        options.offscreen = true;
        options.audio = false;
        try {
            window = std::make_unique<sdl::Window>(options);
            sdl::keepLoadedLibrariesLoaded();
        } catch (const std::exception& e) {
            skipped = e.what();
        }
        if (const char* dir = std::getenv("MOONWARD_LAYOUT_SHOTS")) shots = dir;
    }
    void TearDown() override {
        window.reset();
        GameFixture::TearDown();
    }

    Idiomas idioma() const { return GetParam().language; }
    std::string language() const {
        return std::string(idioma() == Idiomas::es ? "es" : "en") + "-" + std::to_string(GetParam().width);
    }

    // A player who knows the game, in the language of the test, with everything at its largest.
    // A new player sees the tutorial on the first climb.
    void startPlayer(bool seenTutorial = true, bool wonTheMoon = false, bool worldBoard = false) {
        start(1, [this, seenTutorial, wonTheMoon, worldBoard](Settings& s) {
            if (worldBoard) s.set("world_board", 1);
            s.set("idioma", static_cast<int>(idioma()));
            if (seenTutorial) s.set("new_tutorial", 1);
            if (wonTheMoon) s.set("firstimewin", 1);
            s.set("Level", kLastLevel);
            s.set("zelk_score", kBiggestScore - 1);
        });
        store().moneyAndStuff.total_money = kMostCoins;
        store().moneyAndStuff.exp = 999999999;
    }
    void climbing() {
        launch();
        character().score = kBiggestScore;
        seconds(1.2f);  // the tap-to-jump prompt fades away
    }
    // Drops the character far below the camera: the run is over.
    void fall() {
        body().setSimulated(false);
        character().object().setWorldPosition({0, parts().cameraMovement->maxY - 8, 0});
        frames(1);
        ASSERT_TRUE(launchState().gameOver);
    }
    // The longest sign of the language, queued for the game-over screen.
    void queueLongestSign() {
        Carteles& board = *parts().carteles;
        const auto& texts = idioma() == Idiomas::es ? board.mensajesEspanol : board.mensajesIngles;
        int longest = 0;
        for (int i = 0; i < static_cast<int>(texts.size()); ++i)
            if (texts[static_cast<std::size_t>(i)].size() > texts[static_cast<std::size_t>(longest)].size())
                longest = i;
        board.carteles.push_back(Cartel{board.levelSign(longest).sprite, "", longest});
    }
    const SceneObject* gameOverCard() { return object("screenGameOver").findChild("panel"); }
    const SceneObject* tableCard() { return object("HighScoresPanel").findChild("panel"); }
    SceneObject& object(const char* name) {
        SceneObject* o = rt->scene().find(name);
        if (!o) throw std::runtime_error(std::string("no object ") + name);
        return *o;
    }

    // Draws the frame and checks it; `screen` names it in messages and in the picture's name.
    FrameLayout check(const std::string& screen) {
        SCOPED_TRACE(screen + " (" + language() + ")");
        FrameLayout layout;
        window->recordLayout(&layout);
        window->render(*rt);
        window->recordLayout(nullptr);
        if (!shots.empty()) window->saveScreenshot(shots + "/" + screen + "-" + language() + ".png");
        window->present();

        const LayoutRect screenRect{0, 0, static_cast<float>(GetParam().width),
                                    static_cast<float>(GetParam().width * 16 / 9)};
        std::vector<Piece> pieces;
        int texts = 0;
        // Whatever lies wholly beside the screen (the slide panel waiting at the side, the far
        // skins of the carousel) is not in sight.
        auto inSight = [&](const LayoutRect& r) { return overlap(r, screenRect); };
        for (const DrawnText& t : layout.texts) {
            if (!inSight(t.picture)) continue;
            const std::string what = "text \"" + t.object->getComponent<Text>()->text + "\" (" +
                                     pathOf(t.object) + " " + show(t.box.w > 0 ? t.box : t.picture) + ")";
            ++texts;
            EXPECT_FALSE(t.cut) << what << " does not fit its box even at its smallest";
            if (t.box.w > 0) {
                EXPECT_TRUE(inside(t.picture, t.box)) << what << " is drawn outside its box";
                EXPECT_TRUE(inside(t.box, screenRect)) << what << " has its box off the screen";
            }
            EXPECT_TRUE(inside(t.picture, screenRect)) << what << " is drawn off the screen";
            pieces.push_back({what, t.object, t.box.w > 0 ? t.box : t.picture, t.order, &t.picture});
        }
        EXPECT_GT(texts, 0) << "nothing was written: is there a font?";
        for (const DrawnBox& b : layout.buttons) {
            if (!inSight(b.box)) continue;
            EXPECT_TRUE(inside(b.box, screenRect)) << "button " << pathOf(b.object) << " is off the screen";
            pieces.push_back({"button " + pathOf(b.object) + " " + show(b.box), b.object, b.box, b.order});
        }
        // What an opaque picture drawn later covers whole is out of sight, and what lies under
        // the dimmed glass of a panel or card is background: both are out of the check.
        int glass = -1;
        for (const DrawnBox& p : layout.pictures)
            if (p.alpha < 0.99f && inside(screenRect, p.box, 0)) glass = std::max(glass, p.order);
        auto covered = [&](const Piece& p) {
            if (p.order < glass) return true;
            for (const DrawnBox& cover : layout.pictures)
                if (cover.order > p.order && cover.alpha >= 0.99f && inside(p.box, cover.box, 0)) return true;
            return false;
        };
        std::erase_if(pieces, covered);
        // The network's banner lies over the bottom of the screen: nothing of the game's
        // interface may sit under it.
        for (const DrawnBox& banner : layout.pictures) {
            if (banner.object->name() != "AdBanner") continue;
            for (const Piece& piece : pieces) {
                if (rootOf(piece.object) != rootOf(banner.object) &&
                    rootOf(piece.object)->getComponent<OverlayCanvas>()) {
                    EXPECT_FALSE(overlap(piece.box, banner.box)) << piece.what << " lies under the ad banner";
                }
            }
        }
        // On a card or panel, a text stands clear inside the card's inner line, and a button
        // inside its edge (a corner button may sit on the border).
        auto cardOf = [&](const SceneObject* o) -> const DrawnBox* {
            for (const SceneObject* a = o->parent(); a; a = a->parent())
                for (const DrawnBox& p : layout.pictures)
                    if ((p.object->name() == "panel" || p.object->name() == "card") &&
                        (p.object == a || p.object->parent() == a))
                        return &p;
            return nullptr;
        };
        const float clear = 12.0f * static_cast<float>(GetParam().width) / 1080;
        for (const Piece& piece : pieces) {
            const DrawnBox* card = cardOf(piece.object);
            if (!card) continue;
            if (piece.ink) {
                const LayoutRect& c = card->box;
                const float side = kCardInnerLine.side * c.w + clear;
                const float top = kCardInnerLine.top * c.h + clear;
                const float bottom = kCardInnerLine.bottom * c.h + clear;
                const LayoutRect within{c.x + side, c.y + top, c.w - 2 * side, c.h - top - bottom};
                EXPECT_TRUE(inside(*piece.ink, within))
                    << piece.what << " runs onto the border of " << pathOf(card->object) << " " << show(c);
            } else {
                EXPECT_TRUE(inside(piece.box, card->box))
                    << piece.what << " hangs over the edge of " << pathOf(card->object);
            }
        }
        auto inHud = [](const Piece& p) {
            for (const SceneObject* a = p.object; a; a = a->parent())
                if (a->name() == "Hud") return true;
            return false;
        };
        auto worldWords = [](const Piece& p) {
            return p.ink && !rootOf(p.object)->getComponent<OverlayCanvas>();
        };
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const Piece& a = pieces[i];
                const Piece& b = pieces[j];
                // A label on its own button, or a button on a label's object, is one piece.
                if (isBelow(a.object, b.object) || isBelow(b.object, a.object)) continue;
                // The world scrolls under the interface, and a card over it has its own ground;
                // but the heads-up display is written straight on the sky, so the world's words
                // keep clear of it.
                if (rootOf(a.object) != rootOf(b.object)) {
                    if ((worldWords(a) && inHud(b)) || (worldWords(b) && inHud(a))) {
                        EXPECT_FALSE(overlap(a.box, b.box)) << a.what << " runs under " << b.what;
                    }
                    continue;
                }
                EXPECT_FALSE(overlap(a.box, b.box)) << a.what << " and " << b.what << " overlap";
            }
        }
        return layout;
    }

    // The tallest empty band across a card, between its edges and what is drawn on it (what lies
    // below `contents`, the card itself by default), in canvas units.
    float largestGap(const FrameLayout& layout, const SceneObject* card,
                     const SceneObject* contents = nullptr) {
        if (!contents) contents = card;
        float top = 0, bottom = 0;
        std::vector<std::pair<float, float>> spans;
        for (const sdl::DrawnBox& p : layout.pictures)
            if (p.object == card) {
                top = p.box.y;
                bottom = p.box.bottom();
            }
        auto onCard = [&](const LayoutRect& r) { return r.y >= top - 0.75f && r.bottom() <= bottom + 0.75f; };
        for (const sdl::DrawnBox& p : layout.pictures)
            if (p.object != card && isBelow(p.object, contents) && onCard(p.box))
                spans.emplace_back(p.box.y, p.box.bottom());
        for (const DrawnText& t : layout.texts)
            if (isBelow(t.object, contents)) spans.emplace_back(t.picture.y, t.picture.bottom());
        std::sort(spans.begin(), spans.end());
        float gap = 0, reached = top;
        for (const auto& [from, to] : spans) {
            gap = std::max(gap, from - reached);
            reached = std::max(reached, to);
        }
        gap = std::max(gap, bottom - reached);
        return gap * 1080.0f / static_cast<float>(GetParam().width);
    }

    std::unique_ptr<sdl::Window> window;
    std::string skipped;
    std::string shots;
};

#define NEED_WINDOW() \
    if (!window) GTEST_SKIP() << "no offscreen video: " << skipped

TEST_P(Layout, TheIntroAndItsPanels) {
    NEED_WINDOW();
    startPlayer();
    // A scene opens under the sliding panel with the game's name and the loader.
    check("opening");
    frames(30);
    game().buttonCoinx10->setActive(true);
    game().exclamationSkins->setActive(true);
    frames(1);
    check("intro");

    object("HelpPanel").setActive(true);
    frames(1);
    EXPECT_LT(largestGap(check("help"), object("HelpPanel").findChild("panel"), &object("HelpPanel")), 100);
    object("ResetConfirm").setActive(true);
    frames(1);
    EXPECT_LT(largestGap(check("reset-confirm"), object("ResetConfirm").findChild("panel"),
                         &object("ResetConfirm")),
              100);
    object("ResetConfirm").setActive(false);
    object("HelpPanel").setActive(false);

    parts().blackScreen->MostrarLeguaje();
    frames(1);
    EXPECT_LT(
        largestGap(check("language"), object("LanguageScreen").findChild("panel"), &object("LanguageScreen")),
        100);
}

// A first climb: the tutorial screen, then the prompt that stays while the character hangs.
TEST_P(Layout, TheFirstClimbsTutorialAndThePromptAfterIt) {
    NEED_WINDOW();
    startPlayer(false);
    launch();
    seconds(1.5f);
    ASSERT_TRUE(parts().blackScreen->Tutorial_Object->activeSelf());
    check("first-tutorial");
    tap(540, 1500);  // above the tap line: the screen closes, the character still hangs
    seconds(0.5f);
    ASSERT_EQ(game().upText->color.a, 1);
    check("tap-prompt");
}

// The table of the best runs, full with the longest rows, from the intro; and empty.
TEST_P(Layout, TheHighScoreTable) {
    NEED_WINDOW();
    startPlayer();
    frames(30);
    object("ShowHighScores").getComponent<Button>()->click();
    frames(1);
    EXPECT_LT(largestGap(check("high-scores-empty"), tableCard()), 100);

    std::ofstream file(dir / "highscores.txt");
    file << "moonward high scores 1\n";
    for (std::size_t i = 0; i < HighScoreTable::kRows; ++i)
        file << kBiggestScore << ' ' << kLastLevel << ' ' << 4102444799 << '\n';  // 2099-12-31
    file.close();
    startPlayer();
    frames(30);
    object("ShowHighScores").getComponent<Button>()->click();
    frames(1);
    EXPECT_LT(largestGap(check("high-scores"), tableCard()), 100);
}

// The World page, full with the longest names and scores, the player's rank, the board not
// reached, and each note on the player's runs at its longest.
TEST_P(Layout, TheWorldPageAndItsNotes) {
    NEED_WINDOW();
    BoardView view;
    for (std::size_t i = 0; i < BoardView::kRows; ++i)
        view.top.push_back({static_cast<long long>(i) + 999991, 2147483647, "WWWWWWWWWWWWWWWW"});
    view.me = BoardView::Line{99999999, 2147483647, "WWWWWWWWWWWWWWWW"};
    std::filesystem::create_directories(dir / "world_board");
    std::ofstream(dir / "world_board" / "board.txt") << boardViewText(view);
    // A reason in the board's own words, at its longest and in the widest letters.
    std::string widestWords;
    while (widestWords.size() < BoardNotice::kMaxReason) widestWords += "WWWWWW ";
    const BoardNotice notes[] = {
        {BoardNotice::Kind::Restarted, ""},
        {BoardNotice::Kind::Dropped, ""},
        {BoardNotice::Kind::Refused,
         "chain mismatch: the run does not start where your last accepted run ended"},
        {BoardNotice::Kind::Refused, widestWords},
    };
    for (const BoardNotice& note : notes) {
        std::ofstream(dir / "world_board" / "notice.txt") << noticeFileText(note);
        startPlayer(true, false, true);
        frames(30);
        object("ShowHighScores").getComponent<Button>()->click();
        frames(1);
        object("ShowWorldBoard").getComponent<Button>()->click();
        frames(1);
        const Text* shown =
            object("WorldBoardPanel").findChild("panel")->findChild("notice")->getComponent<Text>();
        EXPECT_EQ(shown->text, noticeText(note, idioma() == Idiomas::es));
        EXPECT_FALSE(shown->text.empty());
        check(std::string("world-") + noticeKindName(note.kind) + (note.reason.size() > 100 ? "-long" : ""));
    }
}

TEST_P(Layout, TheHeadsUpDisplayWhileClimbing) {
    NEED_WINDOW();
    startPlayer();
    climbing();
    game().moreExp->setActive(true);
    game().textNext->setActive(true);
    game().nextImprove->setActive(true);
    frames(1);
    // No caption of the heads-up display is smaller than a glance reads on a phone: a line of
    // text about 26 pixels high at 540 x 960 (a capital letter of about 16).
    const float smallestLine = 26.0f * static_cast<float>(GetParam().width) / 540;
    int hudTexts = 0;
    for (const DrawnText& t : check("hud").texts)
        if (pathOf(t.object).starts_with("Canvas/Hud/")) {
            ++hudTexts;
            EXPECT_GE(t.picture.h, smallestLine)
                << pathOf(t.object) << " \"" << t.object->getComponent<Text>()->text
                << "\" is too small to read";
        }
    EXPECT_GE(hudTexts, 8);

    // The pause card, and in a browser with Export and Import progress under Resume and Quit:
    // the card grows for them and keeps its middle.
    PauseCard& pause = *object("Canvas").getComponent<PauseCard>();
    const SceneObject* pausePanel = object("PauseCard").findDescendant("panel");
    std::vector<LayoutRect> panels;
    for (const bool files : {false, true}) {
        if (files) rt->device().offerProgressFiles();
        pause.Pause();
        frames(1);
        const FrameLayout shown = check(files ? "pause-progress-files" : "pause");
        EXPECT_LT(largestGap(shown, pausePanel, &object("PauseCard")), 100);
        for (const DrawnBox& p : shown.pictures)
            if (p.object == pausePanel) panels.push_back(p.box);
        int fileButtons = 0;
        for (const DrawnBox& b : shown.buttons)
            fileButtons += b.object->name() == "ExportProgress" || b.object->name() == "ImportProgress";
        EXPECT_EQ(fileButtons, files ? 2 : 0);
        pause.Resume();
    }
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_GT(panels[1].h, panels[0].h);
    EXPECT_NEAR(panels[1].y + panels[1].h / 2, panels[0].y + panels[0].h / 2, 1.f);

    parts().blackScreen->MostrarTutorial();
    frames(1);
    check("tutorial");
    parts().blackScreen->EndTutorial();

    game().errorAdMessage->setActive(true);
    frames(1);
    EXPECT_LT(
        largestGap(check("ad-error"), object("errorAdMessage").findChild("card"), &object("errorAdMessage")),
        100);
    game().errorAdMessage->setActive(false);

    // The level-up card, popped in and holding.
    launchState().Level = 10;
    store().moneyAndStuff.exp = static_cast<double>(levelRow(10).points);
    seconds(0.6f);
    EXPECT_LT(largestGap(check("level-up"), object("cartelLevel").findChild("card"), &object("cartelLevel")),
              100);
}

// Left alone on the intro, the game plays a demo climb under the intro's card.
TEST_P(Layout, TheDemoUnderItsCard) {
    NEED_WINDOW();
    atStart.attract.playing = true;  // this game is the title's show
    // The demo replays the best run, so at this score its player has had the moon's reward.
    startPlayer(true, true);
    frames(30);
    check("demo-intro");
    climbing();
    check("demo");
}

TEST_P(Layout, TheGameOverScreenWithAndWithoutASign) {
    NEED_WINDOW();
    startPlayer();
    climbing();
    queueLongestSign();
    fall();
    seconds(2);  // the banner under the card has come
    ASSERT_TRUE(rt->keptAlive().find("AdBanner")->activeSelf());
    EXPECT_LT(largestGap(check("game-over-sign"), gameOverCard()), 100);

    startPlayer();
    climbing();
    fall();
    seconds(0.5f);
    // Without a sign the card closes up: no empty band where the sign would be.
    EXPECT_LT(largestGap(check("game-over"), gameOverCard()), 100);

    // A power jump whose video does not come: the error sign over the card.
    game().errorAdMessage->setActive(true);
    frames(1);
    check("game-over-ad-error");
    game().errorAdMessage->setActive(false);

    // The table of best runs opened from the card's corner, over the card.
    object("ShowHighScoresOver").getComponent<Button>()->click();
    frames(1);
    EXPECT_LT(largestGap(check("game-over-high-scores"), tableCard()), 100);
}

// The moon comes out as the climb passes its distance, with the camera following the character:
// its words are in sight at once, under the heads-up display, and stay clear of it as the moon
// drifts down the screen.
TEST_P(Layout, TheMoonAndItsWords) {
    NEED_WINDOW();
    startPlayer();
    launch();
    // The character is carried up by hand, as a climb carries it, the camera following it.
    body().setSimulated(false);
    SceneObject& climber = character().object();
    auto climb = [&](int frameCount) {
        for (int i = 0; i < frameCount; ++i) {
            const Vec3 at = climber.worldPosition();
            climber.setWorldPosition({at.x, at.y + 0.15f, at.z});
            frames(1);
        }
    };
    climb(40);
    const SceneObject& camera = *parts().camera;
    ASSERT_NEAR(camera.worldPosition().y, climber.worldPosition().y, 1e-3f) << "the camera is not following";
    character().score = kBiggestScore;
    frames(1);
    ASSERT_TRUE(world().moonWinner->activeSelf());
    const FrameLayout reward = check("moon");
    const float screenHeight = static_cast<float>(GetParam().width * 16 / 9);
    int inSight = 0;
    for (const DrawnText& t : reward.texts)
        if (isBelow(t.object, world().moonWinner) && t.picture.y >= 0 && t.picture.bottom() <= screenHeight)
            ++inSight;
    EXPECT_EQ(inSight, 4) << "the moon's words are not all in sight at the reward";
    climb(60);
    check("moon-later");
}

TEST_P(Layout, TheSkinScreen) {
    NEED_WINDOW();
    startPlayer();
    rt->loadSceneNow(1);
    seconds(1.5f);
    check("skins");
    const Text& status = *object("status").getComponent<Text>();
    const bool es = idioma() == Idiomas::es;
    EXPECT_EQ(status.text, es ? "Lo llevas puesto" : "You are wearing it");  // skin 0, the one worn

    // A drag that lets go between two skins: the carousel eases onto one, centred.
    rt->input().pointerDown({540, 960});
    for (float x : {500.0f, 450.0f, 400.0f, 330.0f}) {
        rt->input().pointerMove({x, 980});
        frames(1);
    }
    rt->input().pointerUp({330, 980});
    seconds(2);
    const auto* carousel = rt->scene().find("Scroll")->getComponent<ZoomEffectSkins>();
    const int centred = CentredSkinStatus::centredSkin(*carousel);
    ASSERT_GT(centred, 0);
    EXPECT_NEAR(carousel->objectsScroll[static_cast<std::size_t>(centred)]->worldPosition().x, 0, 1e-3f);
    check("skins-after-drag");
    EXPECT_EQ(status.text, store().moneyAndStuff.skines.contains(centred)
                               ? (es ? "Tuyo: tócalo para usarlo" : "Yours: tap it to wear it")
                               : (es ? "Bloqueado" : "Locked"));

    // The draw for 50 coins: the new skin in the middle once its reveal has faded.
    object("SkinRandom").getComponent<Button>()->click();
    for (int i = 0; i < 900 && !object("animatorEffectAnimation").activeSelf(); ++i) frames(1);
    ASSERT_TRUE(object("animatorEffectAnimation").activeSelf()) << "the draw never revealed a skin";
    seconds(0.15f);
    check("skins-reveal");
    seconds(0.95f);  // the flash and the sparkles fade away
    check("skins-draw");
}

// The waiting indicator over the game-over card, and the house ad's video over everything.
TEST_P(Layout, TheWaitAndTheHouseAdsVideo) {
    NEED_WINDOW();
    startPlayer();
    climbing();
    fall();
    seconds(2);
    game().spinner->setActive(true);
    frames(1);
    check("game-over-waiting");
    game().spinner->setActive(false);
    rt->ads().showVideo();
    frames(1);
    check("house-ad-video");
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, Layout,
                         ::testing::Values(Look{Idiomas::en, 540}, Look{Idiomas::es, 540},
                                           Look{Idiomas::en, 1080}, Look{Idiomas::es, 1080}),
                         [](const auto& info) {
                             return std::string(info.param.language == Idiomas::es ? "Spanish" : "English") +
                                    std::to_string(info.param.width);
                         });

}  // namespace
}  // namespace mw
#endif

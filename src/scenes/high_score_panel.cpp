// The table of the best runs and, over it, the world board's page.
#include <string>

#include "game/game_manager.h"
#include "game/high_score_board.h"
#include "game/world_board_page.h"
#include "language_and_tutorial/localized_label.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/vertical_stack.h"
#include "scenes/art/game_art.h"
#include "scenes/game_interface.h"
#include "scenes/game_scene.h"
#include "scenes/interface_kit.h"
#include "scenes/scene_kit.h"
#include "world_board/board_cache.h"

namespace mw {
namespace {

// The World page, over the table: the world board's top runs and the player's rank, opened from
// the table's row of ways out.
void buildWorldBoardPage(SceneObject& canvas, SceneObject& leave) {
    const GameArt& art = gameArt();
    // The component sits on the canvas and not on the panel it opens, so hiding the panel leaves
    // the component's own object active. The button callbacks keep a reference to it, so it has to
    // live as long as they do.
    WorldBoardPage& worldPage = canvas.addComponent<WorldBoardPage>();
    // The button hangs in the table's own bottom row, left of the close button: 100 wide at -190
    // it ends at -140, and the close button, 140 wide, starts at -70.
    Button& showWorld = roundButton(leave, "ShowWorldBoard", {-190, 0}, 100, art.buttonRound,
                                    art.iconLanguage, [&worldPage] { worldPage.Show(); });
    addLabel(place(showWorld.object(), "label", {-130, 0}, {150, 44}), "World", 32)
        .object()
        .addComponent<LocalizedLabel>("World", "Mundial");
    SceneObject& world = canvas.createChild("WorldBoardPanel");
    dimmer(world, "dim", true);
    SceneObject& worldCard = place(world, "panel", {540, 980}, {900, 1440});
    addPicture(worldCard, art.panel);
    // The stack sets the rows one under another, which is why the children below are all placed at
    // {0, 0}: only their sizes and the order they are made in matter.
    VerticalStack& worldRows = worldCard.addComponent<VerticalStack>();
    worldRows.padding = 40;
    worldRows.spacing = 6;
    addLabel(place(worldCard, "title", {0, 0}, {760, 130}), "World board", 80)
        .object()
        .addComponent<LocalizedLabel>("World board", "Marcador mundial");
    // The page reaches a row by its index, while the object's name counts from one: rows[0] is
    // "row1", the gold first place.
    for (std::size_t i = 0; i < BoardView::kRows; ++i) {
        SceneObject& row = place(worldCard, "row" + std::to_string(i + 1), {0, 0}, {800, 64});
        const Color c = i == 0 ? kGold : Color{};
        // The columns share a row that runs from -400 to 400: rank -385 to -275, name -230 to 190,
        // score 190 to 390. Name and score touch, so widening one means moving the other.
        addLabel(place(row, "rank", {-330, 0}, {110, 60}), "", 40, c, Text::Align::Right);
        addLabel(place(row, "name", {-20, 0}, {420, 60}), "", 40, c, Text::Align::Left);
        addLabel(place(row, "score", {290, 0}, {200, 60}), "", 44, c, Text::Align::Right);
        row.setActive(false);
        worldPage.rows.push_back(&row);
    }
    // This line, the status and the notice start empty and have no LocalizedLabel, so their words,
    // in either language, must be written through the pointers given to the page.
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
    // The layout runs once the last child is in the card; a row added after this call would not be
    // in this pass.
    worldRows.layout();
    world.setActive(false);
    worldPage.panel = &world;
}

}  // namespace

// The table of the best runs: its panel, the buttons that open it on the intro and the game-over
// card, and the "New best!" line of the game-over card.
void buildHighScorePanel(SceneObject& canvas, GameSceneParts& parts) {
    const GameArt& art = gameArt();
    GameManager& gm = *parts.gameManager;
    // Owned by the canvas; the game manager keeps just a pointer, and the buttons below hold a
    // reference.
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
    // The stack moves the outer box, and the picture rides inside it: 110 high in a box of 130, it
    // keeps 10 units clear above and below.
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
        // The columns, in a row from -400 to 400: rank -393 to -323, score -310 to -20, level -5
        // to 155, date 180 to 400. The date already ends at the row's edge, so it can grow only to
        // the left.
        addLabel(place(row, "score", {-165, 0}, {290, 60}), "", 44, c, Text::Align::Right);
        addLabel(place(row, "level", {75, 0}, {160, 60}), "", 36, c, Text::Align::Left);
        addLabel(place(row, "date", {290, 0}, {220, 60}), "", 34, c, Text::Align::Left);
        row.setActive(false);
        board.rows.push_back(&row);
    }
    // Unlike the rows, this line is left active when built; the board gets a pointer to it so that
    // it can be switched apart from them.
    Text& empty = addLabel(place(card, "empty", {0, 0}, {760, 200}), "", 50);
    empty.wrap = true;
    empty.object().addComponent<LocalizedLabel>("No runs yet: climb!", "Aún no hay partidas: ¡a subir!");
    board.empty = &empty;
    SceneObject& leave = place(card, "closeRow", {0, 0}, {800, 190});
    Button& close = roundButton(leave, "CloseHighScores", {0, 0}, 140, art.buttonRound, art.iconClose,
                                [&board] { board.HideTable(); });
    close.highlightFirst = true;
    close.pressedByBack = true;
    // The World button joins the close row after this pass, which does no harm: it is a child of
    // that row, not of the stack.
    rows.layout();
    panel.setActive(false);
    board.panel = &panel;
    // Needs the close row to exist, since the World button becomes its child.
    buildWorldBoardPage(canvas, leave);

    // The intro is looked up by name, so it must be built before this panel, and so must the help
    // button, kept as introPeer. With no intro on the canvas, no button is made and both pointers
    // stay as they were.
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
        // No pointer to this button is kept: as a child of the game-over screen it shows and hides
        // with it.
        roundButton(*gm.screenGameOver, "ShowHighScoresOver", {175, 1485}, 100, art.buttonRound,
                    art.iconTrophy, [&board] { board.ShowTable(); });
        // Inside this test "card" is the game-over screen's panel, hiding the outer name for the
        // table's card.
        if (SceneObject* card = gm.screenGameOver->findChild("panel"))
            board.newBest = card->findChild("newBest");
    }
    // The help and language panels join this same list, so whatever handles the intro's panels
    // treats the table alike.
    parts.introPanels.push_back(&panel);
}

}  // namespace mw

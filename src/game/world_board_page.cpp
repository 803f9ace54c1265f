/*
 * Fills the world board's page from a text file in the data folder; it makes no network request
 * itself. Show reads the file afresh, sets the rows, the player's own line, the status and the
 * notice, and opens the panel last, so old contents are never on view while it fills.
 */
#include "game/world_board_page.h"

#include <fstream>
#include <sstream>

#include "game/game_launch.h"
#include "game/settings_keys.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings.h"
#include "platform/ui/text.h"
#include "world_board/board_cache.h"
#include "world_board/board_notice.h"

namespace mw {

namespace {

// A row that lacks the named child, or whose child has no text, is passed over silently.
void write(SceneObject& row, const char* name, std::string text) {
    if (SceneObject* o = row.findChild(name))
        if (auto* label = o->getComponent<Text>()) label->text = std::move(text);
}

}  // namespace

void WorldBoardPage::Show() {
    const bool es = gameLaunch(runtime()).values.idioma == Idiomas::es;
    const bool on = setting::world_board.read(settings());
    BoardView view;
    bool seen = false;
    // With the switch off the file is not even opened; the view stays empty and the rows hide.
    if (on) {
        std::ifstream in(runtime().dataFolder() + "/world_board/board.txt", std::ios::binary);
        if (in) {
            // At most 16384 bytes are read. A 300-byte file ends the read early, and the resize to
            // the count actually read drops the 16084 zero bytes left over, which would otherwise
            // reach the parser.
            std::string text(16384, '\0');
            in.read(text.data(), static_cast<std::streamsize>(text.size()));
            text.resize(static_cast<std::size_t>(in.gcount()));
            view = boardViewFromText(text);
            // Set once the file opens, whatever it holds, so the status can tell a board never
            // stored from one that is out of reach.
            seen = true;
        }
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        const bool shown = i < view.top.size();
        rows[i]->setActive(shown);
        if (!shown) continue;
        write(*rows[i], "rank", std::to_string(view.top[i].rank) + ".");
        write(*rows[i], "name", view.top[i].name);
        write(*rows[i], "score", std::to_string(view.top[i].score));
    }
    if (mine) {
        // A rank of 12 with a score of 340 reads "Your rank: 12 (340)"; with no entry for the
        // player the line is blank.
        mine->text = view.me ? (es ? "Tu puesto: " : "Your rank: ") + std::to_string(view.me->rank) + " (" +
                                   std::to_string(view.me->score) + ")"
                             : "";
    }
    if (status) {
        // The order matters: switched off comes before not seen, and not seen before not reached,
        // since the later tests mean something only once a file has been read.
        if (!on)
            status->text =
                es ? "Activa el marcador mundial en la ayuda" : "Turn on World board in the help panel";
        else if (!seen)
            status->text = es ? "Buscando el marcador..." : "Looking for the board...";
        else if (!view.reached)
            status->text = es ? "No se puede conectar con el marcador: el último que se vio"
                              : "Cannot reach the board: the last one seen";
        else
            status->text = view.top.empty() ? (es ? "Aún no hay partidas" : "No runs yet") : "";
    }
    if (notice) {
        const auto kept = on ? readBoardNotice(runtime().dataFolder()) : std::nullopt;
        notice->text = kept ? noticeText(*kept, es) : "";
    }
    if (panel) panel->setActive(true);
}

void WorldBoardPage::Hide() {
    if (panel) panel->setActive(false);
}

}  // namespace mw

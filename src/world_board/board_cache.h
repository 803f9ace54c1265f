#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

// The last board the game saw, kept in world_board/board.txt for the World page: shown as it was
// when the board cannot be reached.
struct BoardView {
    struct Line {
        long long rank = 0;
        long long score = 0;
        std::string name;
    };
    bool reached = false;  // the last look at the board got an answer
    std::vector<Line> top;
    std::optional<Line> me;  // the player's own rank, once a run of theirs counts

    static constexpr std::size_t kRows = 8;
};

// Reads the entries of a board answer ({"entries":[{"rank":..,"name":"..","score":..},...]}) or a
// player answer (one such object). Bounded: at most kRows lines, names of at most 16 bytes.
std::vector<BoardView::Line> boardLines(std::string_view json);

std::string boardViewText(const BoardView& view);
BoardView boardViewFromText(std::string_view text);

}  // namespace mw

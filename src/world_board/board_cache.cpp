/*
 * Finds ranks, names and scores in a board answer by searching for key text instead of parsing
 * JSON, and turns a view into lines of text and back. `boardLines` walks from one object's closing
 * brace to the next with the two helpers. Both ways of reading hold to the same limits on rows and
 * name length.
 */
#include "world_board/board_cache.h"

#include <sstream>

namespace mw {

namespace {

// The digits must follow the key directly: a space or a minus sign gives none. `end` is written
// only on success.
std::optional<long long> numberAfter(std::string_view json, std::string_view key, std::size_t from,
                                     std::size_t& end) {
    const std::size_t at = json.find(key, from);
    if (at == std::string_view::npos) return std::nullopt;
    std::size_t i = at + key.size();
    long long v = 0;
    int digits = 0;
    // Eighteen digits always fit a long long; a longer number is cut there, not refused.
    while (i < json.size() && json[i] >= '0' && json[i] <= '9' && digits < 18) {
        v = v * 10 + (json[i++] - '0');
        ++digits;
    }
    if (!digits) return std::nullopt;
    end = i;
    return v;
}

// A JSON string's text; escapes other than \" and \\ become '?' (a name is letters and digits).
std::string stringAfter(std::string_view json, std::string_view key, std::size_t from) {
    const std::size_t at = json.find(key, from);
    if (at == std::string_view::npos) return {};
    std::string out;
    for (std::size_t i = at + key.size(); i < json.size() && json[i] != '"' && out.size() < 16; ++i) {
        if (json[i] == '\\' && i + 1 < json.size()) {
            ++i;
            out += json[i] == '"' || json[i] == '\\' ? json[i] : '?';
        } else {
            out += static_cast<unsigned char>(json[i]) < 0x20 ? '?' : json[i];
        }
    }
    return out;
}

}  // namespace

std::vector<BoardView::Line> boardLines(std::string_view json) {
    std::vector<BoardView::Line> lines;
    std::size_t from = 0, end = 0;
    while (lines.size() < BoardView::kRows) {
        const auto rank = numberAfter(json, "\"rank\":", from, end);
        if (!rank) break;
        const std::size_t objectEnd = json.find('}', end);
        BoardView::Line line;
        line.rank = *rank;
        // Cutting the text at the closing brace keeps a missing field from being taken from the
        // next entry. The cut starts at 0, so `end` is still a valid position in it. Name and
        // score are looked for after the rank, so the rank has to come first.
        line.name = stringAfter(json.substr(0, objectEnd), "\"name\":\"", end);
        std::size_t scoreEnd = 0;
        const auto score = numberAfter(json.substr(0, objectEnd), "\"score\":", end, scoreEnd);
        if (!score) break;
        line.score = *score;
        lines.push_back(std::move(line));
        from = objectEnd == std::string_view::npos ? json.size() : objectEnd;
    }
    return lines;
}

std::string boardViewText(const BoardView& view) {
    std::ostringstream out;
    out << "reached " << (view.reached ? 1 : 0) << '\n';
    if (view.me) out << "me " << view.me->rank << ' ' << view.me->score << ' ' << view.me->name << '\n';
    for (const auto& line : view.top)
        out << "row " << line.rank << ' ' << line.score << ' ' << line.name << '\n';
    return out.str();
}

BoardView boardViewFromText(std::string_view text) {
    BoardView view;
    std::istringstream in{std::string(text.substr(0, 16384))};
    std::string word;
    while (in >> word) {
        if (word == "reached") {
            int r = 0;
            in >> r;
            view.reached = r == 1;
            continue;
        }
        BoardView::Line line;
        // An unknown word followed by two numbers is skipped with its line; anything else that
        // lacks them ends the reading, and the lines before it are kept.
        if (!(in >> line.rank >> line.score)) break;
        std::getline(in, line.name);
        // `getline` starts right after the score, so the separating space is still there. The name
        // is last on its line because it may hold spaces itself.
        if (!line.name.empty() && line.name.front() == ' ') line.name.erase(0, 1);
        if (line.name.size() > 16) line.name.resize(16);
        if (word == "me")
            view.me = line;
        else if (word == "row" && view.top.size() < BoardView::kRows)
            view.top.push_back(line);
    }
    return view;
}

}  // namespace mw

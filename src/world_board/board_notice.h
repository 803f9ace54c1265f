#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace mw {

// What the World page tells the player about their runs that the board did not simply count:
// a run the board refused (with the board's reason), a chain the board went on with apart (not
// verified from a fresh start), or runs kept from before an update and dropped. The sender
// keeps the latest in world_board/notice.txt; the page and the `state` report show it.
struct BoardNotice {
    enum class Kind { Refused, Restarted, Dropped };
    Kind kind = Kind::Refused;
    std::string reason;  // the board's own words (printable, bounded), for a refusal

    static constexpr std::size_t kMaxReason = 160;
};

// The notice a refusal at the door gives (the answer's status and body: {"error":"..."}).
BoardNotice noticeOfRefusal(std::string_view body);
// What a finished run's answer ({"status":"accepted"|"refused","reason":"...",...}) tells the
// player: a refusal, a dropped run or a restarted chain; nothing for a run that simply counted.
std::optional<BoardNotice> noticeOfRun(std::string_view body);
// Whether a finished run's answer is a run that simply counted (the notice before it is done with).
bool runCountedCleanly(std::string_view body);

// The player's words for it, in English or Spanish.
std::string noticeText(const BoardNotice& notice, bool spanish);
// "refused", "restarted" or "dropped": the kind as scripts see it.
const char* noticeKindName(BoardNotice::Kind kind);

std::string noticeFileText(const BoardNotice& notice);
std::optional<BoardNotice> noticeFromFileText(std::string_view text);
// The notice kept in the data folder's world_board/notice.txt, if there is a readable one.
std::optional<BoardNotice> readBoardNotice(const std::string& dataFolder);

}  // namespace mw

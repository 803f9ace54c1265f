#pragma once
#include <string>

#include "world_board/board_address.h"

namespace mw {

// One request to the board: the status, 0 when it could not be reached, and the body.
struct BoardAnswer {
    int status = 0;
    std::string body;
    std::string error;
};

// POSTs a JSON body. HTTPS checks the board's certificate against `caFile` (the system's
// authorities when empty). The page's build has no client of its own here.
BoardAnswer postToBoard(const BoardAddress& address, const std::string& caFile, const std::string& path,
                        const std::string& json);

// GETs a path (the board, a player's rank).
BoardAnswer getFromBoard(const BoardAddress& address, const std::string& caFile, const std::string& path);

}  // namespace mw

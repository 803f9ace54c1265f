#pragma once
#include <optional>
#include <string>

namespace mw {

// Where the world board answers, read from the `scores_url` setting.
struct BoardAddress {
    bool https = true;
    std::string host;
    int port = 443;
    std::string path;  // the prefix before /v1/..., without a trailing slash
};

struct BoardAddressRead {
    std::optional<BoardAddress> address;
    std::string error;
};

// "https://host[:port][/path]" for any board; "http://" only for this machine (localhost,
// 127.0.0.1, [::1]), whose traffic never leaves it.
BoardAddressRead readBoardAddress(const std::string& url);

}  // namespace mw

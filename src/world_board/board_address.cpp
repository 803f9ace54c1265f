/*
 * Splits an address setting into scheme, host, port and path, checking each piece as it goes. Each
 * failure returns at once with a sentence in `error`; `address` is filled only at the very end, so
 * a caller gets exactly one of the two.
 */
#include "world_board/board_address.h"

#include <cctype>

namespace mw {

BoardAddressRead readBoardAddress(const std::string& url) {
    BoardAddressRead read;
    BoardAddress a;
    std::string rest;
    if (url.rfind("https://", 0) == 0) {
        rest = url.substr(8);
    } else if (url.rfind("http://", 0) == 0) {
        a.https = false;
        a.port = 80;
        rest = url.substr(7);
    } else {
        read.error = "the board's address must start with https://";
        return read;
    }
    // With no slash, `find` gives npos and the whole rest is the host part. "host:8443/board/"
    // gives "host:8443" and, once trailing slashes go, "/board".
    const auto slash = rest.find('/');
    std::string hostPort = rest.substr(0, slash);
    a.path = slash == std::string::npos ? "" : rest.substr(slash);
    while (!a.path.empty() && a.path.back() == '/') a.path.pop_back();
    std::string portText;
    // Colons inside brackets belong to the host: "[::1]:8080" gives host "::1", stored without
    // brackets, and port text "8080".
    if (hostPort.rfind('[', 0) == 0) {
        const auto close = hostPort.find(']');
        if (close == std::string::npos) {
            read.error = "the board's address has a broken host";
            return read;
        }
        a.host = hostPort.substr(1, close - 1);
        if (close + 1 < hostPort.size()) {
            if (hostPort[close + 1] != ':') {
                read.error = "the board's address has a broken host";
                return read;
            }
            portText = hostPort.substr(close + 2);
        }
    } else {
        const auto colon = hostPort.find(':');
        a.host = hostPort.substr(0, colon);
        if (colon != std::string::npos) portText = hostPort.substr(colon + 1);
    }
    if (a.host.empty()) {
        read.error = "the board's address names no host";
        return read;
    }
    for (const char c : a.host + a.path)
        if (std::isspace(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) < 0x20 || c == '?' ||
            c == '#' || c == '@') {
            read.error = "the board's address holds characters an address may not";
            return read;
        }
    // The host is not empty here, so neither is `hostPort`, and `back()` is valid. "host:" comes
    // in through the trailing colon and is refused with port 0.
    if (!portText.empty() || hostPort.back() == ':') {
        int port = 0;
        for (const char c : portText) {
            // Testing the size before the next digit is added keeps `port` from overflowing,
            // however long the text is.
            if (c < '0' || c > '9' || port > 65535) {
                port = -1;
                break;
            }
            port = port * 10 + (c - '0');
        }
        if (port <= 0 || port > 65535) {
            read.error = "the board's address has a bad port";
            return read;
        }
        a.port = port;
    }
    const bool local = a.host == "localhost" || a.host == "127.0.0.1" || a.host == "::1";
    if (!a.https && !local) {
        read.error = "a board on another machine is reached over https:// only";
        return read;
    }
    read.address = a;
    return read;
}

}  // namespace mw

/*
 * Holds the small pieces a submission is made of: a check for display names, random hex, base64
 * for binary data and JSON string quoting. They share no state and can be called in any order.
 */
#include "world_board/board_protocol.h"

#include <cerrno>
#include <fstream>
#include <vector>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/random.h>
#endif

namespace mw {

bool validDisplayName(std::string_view name) {
    // The length is checked first, so `front()` and `back()` below never see an empty name.
    if (name.size() < 3 || name.size() > 16) return false;
    if (name.front() == ' ' || name.back() == ' ') return false;
    for (const char c : name) {
        // Plain ASCII ranges do not depend on the locale; an accented letter fails on its first
        // byte.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == ' ' || c == '-' || c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

std::optional<std::string> randomHex(std::size_t bytes) {
    std::vector<unsigned char> buffer(bytes);
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::size_t got = 0;
    // `getrandom` may give fewer bytes than asked or be interrupted by a signal, so the loop goes
    // on from `got` until the buffer is full.
    while (got < bytes) {
        const ssize_t n = getrandom(buffer.data() + got, bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        got += static_cast<std::size_t>(n);
    }
#else
    // The browser's runtime serves /dev/urandom from the page's own cryptographic source.
    std::ifstream random("/dev/urandom", std::ios::binary);
    random.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(bytes));
    if (!random || random.gcount() != static_cast<std::streamsize>(bytes)) return std::nullopt;
#endif
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const unsigned char b : buffer) {
        // The high half comes first, so 0x3f gives "3f" and 16 bytes give 32 characters.
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string base64Encode(std::string_view bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    // Written as `i + 2 < size` because `size - 2` would wrap round on an input shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        // Three bytes make 24 bits, read as four groups of six: "Man" gives 19, 22, 5 and 46, or
        // "TWFu". Without the unsigned casts a byte from 0x80 up would spread its sign over the
        // others.
        const unsigned v = static_cast<unsigned char>(bytes[i]) << 16 |
                           static_cast<unsigned char>(bytes[i + 1]) << 8 |
                           static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One byte left gives two characters and "==", two give three and "=": "M" is "TQ==", "Ma" is
    // "TWE=".
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string jsonString(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out = "\"";
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7F) {
            out += "\\u00";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace mw

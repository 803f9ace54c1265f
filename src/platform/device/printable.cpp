/*
 * Copies text byte by byte, escaping control bytes and passing UTF-8 through unchanged.
 */
#include "platform/device/printable.h"

namespace mw {

std::string printable(std::string_view text, std::size_t maxShown) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    std::size_t i = 0;
    // The limit is checked before each byte, so an escape may overshoot: with 4, "abc\n" gives
    // abc\x0a, uncut.
    for (; i < text.size() && out.size() < maxShown; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    if (i < text.size()) out += "...";
    return out;
}

}  // namespace mw

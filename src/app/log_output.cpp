#include "app/log_output.h"

#include <string>

namespace mw {

std::string singleLine(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line;
    line.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\n' || c == '\r') {
            line += ' ';
        } else if (c < 0x20 || c == 0x7f) {
            // A name from a script or a file may hold any byte: a terminal must not act on it.
            line += "\\x";
            line += kHex[c >> 4];
            line += kHex[c & 15];
        } else {
            line += ch;
        }
    }
    return line;
}

Log::Sink streamLogSink(std::ostream& out) {
    return [&out](LogLevel level, std::string_view text) {
        out << "LOG " << (level == LogLevel::Info ? "info " : "warning ") << singleLine(text) << '\n';
        out.flush();
    };
}

}  // namespace mw

#include "app/log_output.h"

#include <string>

#include "platform/device/printable.h"

namespace mw {

std::string singleLine(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return printable(line);
}

Log::Sink streamLogSink(std::ostream& out) {
    return [&out](LogLevel level, std::string_view text) {
        out << "LOG " << (level == LogLevel::Info ? "info " : "warning ") << singleLine(text) << '\n';
        out.flush();
    };
}

}  // namespace mw

/*
 * Sends each log line to one replaceable sink, stderr by default; an empty sink drops the line.
 * LogCapture swaps itself in and puts the previous sink back when destroyed, so nested captures
 * must end in reverse order.
 */
#include "platform/device/log.h"

#include <cstdio>
#include <string>
#include <utility>

namespace mw {
namespace {

void stderrSink(LogLevel level, std::string_view line) {
    std::fprintf(stderr, "%s %.*s\n", level == LogLevel::Info ? "info" : "warning",
                 static_cast<int>(line.size()), line.data());
}

Log::Sink& sink() {
    static Log::Sink current = stderrSink;
    return current;
}

}  // namespace

void Log::info(std::string_view line) {
    write(LogLevel::Info, line);
}
void Log::warning(std::string_view line) {
    write(LogLevel::Warning, line);
}

void Log::write(LogLevel level, std::string_view line) {
    if (sink()) sink()(level, line);
}

Log::Sink Log::setSink(Sink s) {
    return std::exchange(sink(), std::move(s));
}

// Trims the six decimals of std::to_string: 2.5 goes from "2.500000" to "2.5", 3 from "3." to "3",
// and -0.0000001 from "-0" to "0".
std::string plainNumber(double value) {
    std::string s = std::to_string(value);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

LogCapture::LogCapture() {
    previous_ = Log::setSink([this](LogLevel level, std::string_view line) {
        // The text is copied because the view need not outlive the call.
        lines_.push_back({level, std::string(line)});
    });
}

LogCapture::~LogCapture() {
    Log::setSink(std::move(previous_));
}

// Matches the whole line, not a part of it.
bool LogCapture::contains(LogLevel level, std::string_view text) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text == text) return true;
    return false;
}

int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text == text) ++n;
    return n;
}

}  // namespace mw

#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mw {

enum class LogLevel { Info, Warning };

// The debug log: plain one-line messages at info or warning level. Everything goes through one
// sink, which the window loop, the headless driver and tests replace.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void write(LogLevel level, std::string_view line);

    // Returns the sink that was in place, so a caller can restore it.
    static Sink setSink(Sink sink);
};

// A number as plain decimal text for a log line: 1, 0.1, 12.75 (no trailing zeros).
std::string plainNumber(double value);

// Captures log lines while it lives (tests use it), then puts the old sink back.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    bool contains(LogLevel level, std::string_view text) const;
    int count(std::string_view text) const;

private:
    std::vector<Line> lines_;
    Log::Sink previous_;
};

}  // namespace mw

// Fuzz target: the headless driver's script parser must take any bytes without crashing, and
// what it accepts must stay inside the limits the driver relies on.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const mw::Script script = mw::parseScript(text);
    int lastLine = 0;
    for (const mw::ScriptCommand& c : script.commands) {
        if (c.line <= lastLine) __builtin_trap();  // lines in order, numbered from 1
        lastLine = c.line;
        if (c.frames < 0 || c.frames > mw::kMaxScriptFrames) __builtin_trap();
        if (!std::isfinite(c.seconds) || std::fabs(c.seconds) > mw::kMaxScriptSeconds) __builtin_trap();
        if (!std::isfinite(c.x) || !std::isfinite(c.y)) __builtin_trap();
        using Kind = mw::ScriptCommand::Kind;
        if ((c.kind == Kind::Click || c.kind == Kind::Toggle || c.kind == Kind::Screenshot) && c.name.empty())
            __builtin_trap();
        if (c.kind == Kind::Ads && c.words.empty()) __builtin_trap();
    }
    for (const mw::ScriptError& e : script.errors) {
        if (e.line < 1 || e.text.size() > 90) __builtin_trap();
        (void)e.message();
    }
    return 0;
}

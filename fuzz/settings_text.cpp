// Fuzz target: the settings file's reader must take any bytes without crashing; every key it
// keeps is one the store would accept, and writing the values back reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/storage/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const mw::SettingsText parsed = mw::parseSettingsText(text);
    if (parsed.badLineCount < static_cast<int>(parsed.badLines.size())) __builtin_trap();
    std::string written;
    for (const auto& [key, value] : parsed.values) {
        if (key.empty() || key.size() > 64) __builtin_trap();
        for (char c : key)
            if (c <= ' ' || c == '=' || c > '~') __builtin_trap();
        written += key + "=" + std::to_string(value) + "\n";
    }
    for (const auto& line : parsed.badLines)
        for (char c : line)
            if (static_cast<unsigned char>(c) < 0x20) __builtin_trap();  // warnings show bad lines escaped
    const mw::SettingsText again = mw::parseSettingsText(written);
    if (again.values != parsed.values || again.badLineCount != 0) __builtin_trap();
    return 0;
}

// Fuzz target: the JSON form of the progress record that the backup tool reads. A record it
// takes prints back to JSON that parses to the same record.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "record/money_and_stuff_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    mw::ParsedProgressJson parsed = mw::parseProgressJson(text);
    if (!parsed.ok) {
        if (parsed.error.empty()) std::abort();
        return 0;
    }
    if (parsed.noRecord) return 0;
    std::string printed = mw::progressJson(parsed.record);
    mw::ParsedProgressJson again = mw::parseProgressJson(printed);
    if (!again.ok || mw::progressJson(again.record) != printed) std::abort();
    if (mw::encodeProgress(again.record) != mw::encodeProgress(parsed.record)) std::abort();
    return 0;
}

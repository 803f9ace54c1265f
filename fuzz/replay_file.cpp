// Fuzz target: the replay file. The input is read as it is, and again sealed with a matching
// checksum so that the contents behind it are explored too. A replay it takes writes back to
// the same bytes.
#include "replay/replay_file.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {
void check(std::string_view bytes) {
    const mw::ReplayDecode decoded = mw::decodeReplay(bytes);
    if (!decoded.replay) {
        if (decoded.error.empty()) std::abort();
        return;
    }
    const std::string written = mw::encodeReplay(*decoded.replay);
    const mw::ReplayDecode again = mw::decodeReplay(written);
    if (!again.replay || mw::encodeReplay(*again.replay) != written) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    check(bytes);
    std::string sealed(bytes);
    const std::uint32_t sum = mw::replayChecksum(sealed);
    for (int i = 0; i < 4; ++i) sealed.push_back(static_cast<char>(sum >> (8 * i)));
    check(sealed);
    return 0;
}

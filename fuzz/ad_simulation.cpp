// Fuzz target: $MOONWARD_ADS must be refused or taken without crashing; a value that passes the
// check gives settings inside the simulation's ranges.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ads/ad_network.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string why = mw::adSimulationTextError(text);
    const mw::AdSimulation s = mw::AdSimulation::fromText(text);
    if (!(s.fill >= 0 && s.fill <= 1) || !(s.delay >= 0 && s.delay <= 600) ||
        !(s.video > 0 && s.video <= 600))
        __builtin_trap();
    // The script's `ads` words go through the same ranges.
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (c == ' ') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    words.push_back(word);
    (void)mw::adWordsError(words);
    (void)why;
    return 0;
}

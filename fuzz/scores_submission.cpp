// Fuzz target: the board's reader of a submitted run must take any body without crashing; what it
// accepts is within its bounds, and written out again reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "scores/submission.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace mw::scores;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const SubmissionParse parsed = parseSubmission(body);
    if (!parsed.submission) {
        if (parsed.error.empty()) __builtin_trap();
        return 0;
    }
    const Submission& s = *parsed.submission;
    if (!validPlayerId(s.playerId) || !validSecret(s.secret)) __builtin_trap();
    if (!s.name.empty() && !validDisplayName(s.name)) __builtin_trap();
    if (s.replay.empty() || s.replay.size() > kMaxReplayBytes) __builtin_trap();
    if (s.claimedScore < 0 || s.claimedScore > 2147483647) __builtin_trap();
    const std::string again = "{\"player\":" + jsonString(s.playerId) +
                              ",\"secret\":" + jsonString(s.secret) + ",\"name\":" + jsonString(s.name) +
                              ",\"claimed_score\":" + std::to_string(s.claimedScore) +
                              ",\"replay\":" + jsonString(base64Encode(s.replay)) + "}";
    const SubmissionParse back = parseSubmission(again);
    if (!back.submission || back.submission->replay != s.replay || back.submission->name != s.name ||
        back.submission->claimedScore != s.claimedScore)
        __builtin_trap();
    return 0;
}

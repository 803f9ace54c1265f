#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "world_board/board_protocol.h"

namespace mw::scores {

// The longest replay a submission may carry: an hour of play records well under it.
inline constexpr std::size_t kMaxReplayBytes = 4u << 20;
// The longest request body: the replay in base64 and the few other fields.
inline constexpr std::size_t kMaxSubmissionBytes = kMaxReplayBytes / 3 * 4 + 8192;

// A player's id: 32 lower-case hex digits (128 random bits); the secret: 64 (256 bits).
bool validPlayerId(std::string_view id);
bool validSecret(std::string_view secret);
// The display name is checked as the game checks it (validDisplayName).
using mw::validDisplayName;

// A run as the game submits it, a JSON object:
//   {"player":"<id>","secret":"<secret>","name":"<display name>","claimed_score":123,
//    "replay":"<the replay file in base64>"}
// ("name" may be left out once the player has one).
struct Submission {
    std::string playerId;
    std::string secret;
    std::string name;
    std::int64_t claimedScore = 0;
    std::string replay;  // the replay file's bytes
};

struct SubmissionParse {
    std::optional<Submission> submission;
    std::string error;  // why the body is refused, when there is no submission
};

SubmissionParse parseSubmission(std::string_view body);

using mw::base64Encode;
using mw::jsonString;
std::optional<std::string> base64Decode(std::string_view text, std::size_t maxBytes);

}  // namespace mw::scores

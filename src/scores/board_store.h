#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scores/database.h"
#include "scores/replay_check.h"

namespace mw::scores {

// One line of the board: a player's best verified run.
struct BoardEntry {
    std::int64_t rank = 0;
    std::string playerId;
    std::string name;
    std::int64_t score = 0;
    std::int64_t level = 0;
    std::int64_t at = 0;     // when the run was accepted, seconds since 1970
    bool freshStart = true;  // the player's chain of runs was re-played from a new player's record
};

struct RunStatus {
    std::int64_t id = 0;
    std::string playerId;
    std::string status;  // "queued", "working", "accepted", "refused"
    std::optional<std::int64_t> score;
    std::int64_t claimedScore = 0;
    bool claimMismatch = false;
    std::string reason;
    bool verified = false;      // accepted on a chain re-played from a new player's record
    bool chainRestart = false;  // accepted as the start of a new, not verified chain
};

// A queued run a worker has taken: its lease ends at `leaseUntil`, after which another may take it.
struct Job {
    std::int64_t runId = 0;
    std::string playerId;
    std::string replay;  // the replay file's bytes
    std::int64_t claimedScore = 0;
    std::int64_t attempts = 0;
};

// The board's tables and every statement on them. The schema is the same on both databases;
// the migrations run at start.
class BoardStore {
public:
    explicit BoardStore(Database& db) : db_(db) {}
    void migrate();

    enum class Auth { NewPlayer, Known, WrongSecret };
    // Makes the player on first sight (keeping only the secret's hash), else checks the secret.
    // A known player's display name is changed to `name` when it is given.
    Auth authenticate(const std::string& playerId, const std::string& secretHash, const std::string& name,
                      std::int64_t now);

    std::int64_t enqueue(const std::string& playerId, const std::string& version, std::int64_t claimedScore,
                         const std::string& replay, std::int64_t now);
    // Runs still queued for another program version are refused with a note.
    std::int64_t dropOtherVersions(const std::string& version, std::int64_t now);
    // A player's runs are taken in the order they came, one at a time, so each is checked against
    // the end of the one before.
    std::optional<Job> claim(const std::string& version, std::int64_t now, std::int64_t leaseSeconds,
                             std::int64_t maxAttempts);
    // Records what the replay showed: accepted when the run was played to a game over and starts
    // where the player's last accepted run ended. False when the lease was lost meanwhile.
    // A run may also play on the player's last accepted one (`continuesLast`: the same sitting,
    // sent again at a later game over): then it starts where that one started.
    bool finish(const Job& job, const ReplayVerdict& verdict, bool continuesLast, std::int64_t now);
    // The replay of the player's last accepted run (the base64 text stored), if any.
    std::optional<std::string> lastAccepted(const std::string& playerId);
    // The sandbox lost the replay (a crash, a limit): refused with the reason.
    bool fail(const Job& job, const std::string& reason, std::int64_t now);

    std::vector<BoardEntry> top(bool freshStart, std::int64_t limit, std::int64_t offset);
    std::vector<BoardEntry> around(const std::string& playerId, std::int64_t span);
    std::optional<BoardEntry> player(const std::string& playerId);
    // The line apart a broken chain of that player went on to (not verified), when it has a score.
    std::optional<BoardEntry> lineApart(const std::string& playerId);
    std::optional<RunStatus> run(std::int64_t runId);
    std::int64_t players(bool freshStart);

private:
    std::int64_t rankOf(bool freshStart, std::int64_t score, std::int64_t at, const std::string& id);
    Database& db_;
};

}  // namespace mw::scores

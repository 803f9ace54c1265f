/*
 * Keeps the score board in SQL: the players, their submitted runs as a work queue, and the
 * rankings read from them. migrate() has to run first, since the other statements expect its
 * tables. A run enters through enqueue(), is leased by claim(), and leaves the queue through
 * finish(), fail() or dropOtherVersions(), or in claim() itself once its attempts are used up.
 * Accepted runs form a chain per player: the start and end records of the last one stay on the
 * player's row, and the next run is checked against them. Rankings are kept apart by fresh_start.
 */
#include "scores/board_store.h"

#include <stdexcept>

namespace mw::scores {

namespace {

// Each migration moves the schema one version on; a database remembers the last it ran. The
// autoincrementing key is the only thing the two databases spell differently.
std::vector<std::string> migrations(Database::Kind kind) {
    const std::string key =
        kind == Database::Kind::Sqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "BIGSERIAL PRIMARY KEY";
    // A step's position is its version number, so new steps go at the end: reordering or removing
    // one would make existing databases skip or repeat work. There are eleven; a database at
    // version 7 still runs the last four, from board_row on.
    return {
        "CREATE TABLE players ("
        " id TEXT PRIMARY KEY, secret_hash TEXT NOT NULL, name TEXT NOT NULL, created BIGINT NOT NULL,"
        " chain_end TEXT, fresh_start BIGINT, best_score BIGINT, best_level BIGINT, best_at BIGINT,"
        " best_run BIGINT, runs_accepted BIGINT NOT NULL DEFAULT 0)",
        "CREATE TABLE runs ("
        " id " +
            key +
            ", player_id TEXT NOT NULL REFERENCES players(id), submitted BIGINT NOT NULL,"
            " version TEXT NOT NULL, claimed_score BIGINT NOT NULL, replay TEXT NOT NULL,"
            " status TEXT NOT NULL, lease_until BIGINT NOT NULL DEFAULT 0, attempts BIGINT NOT NULL DEFAULT "
            "0,"
            " score BIGINT, level BIGINT, claim_mismatch BIGINT NOT NULL DEFAULT 0, reason TEXT NOT NULL "
            "DEFAULT '',"
            " finished BIGINT)",
        "CREATE INDEX runs_queue ON runs (status, id)",
        "CREATE INDEX runs_player ON runs (player_id, id)",
        "CREATE INDEX players_board ON players (fresh_start, best_score DESC, best_at, id)",
        // Where the last accepted run started, and which it was: a longer replay of the same sitting plays on
        // it.
        "ALTER TABLE players ADD COLUMN chain_start TEXT",
        "ALTER TABLE players ADD COLUMN chain_run BIGINT",
        // A chain that broke (a game killed after earning something past its last game over) goes
        // on from the record it now starts from, on a line of the board of its own marked as not
        // verified from a fresh start: `board_row` names that line, `chain_of` the player it is of.
        "ALTER TABLE players ADD COLUMN board_row TEXT",
        "ALTER TABLE players ADD COLUMN chain_of TEXT",
        "ALTER TABLE runs ADD COLUMN verified BIGINT",
        "ALTER TABLE runs ADD COLUMN chain_restart BIGINT NOT NULL DEFAULT 0",
    };
}

// The order matters: entryOf() and player() read these columns by position. The players table also
// holds the lines of broken chains, and COALESCE makes such a line show its owner's id instead of
// its own.
constexpr const char* kEntryColumns =
    "COALESCE(chain_of, id), name, best_score, best_level, best_at, fresh_start";

// The rank is not a column, so the caller supplies it: top() from the row's place in the page, the
// others from rankOf().
BoardEntry entryOf(const DbRow& row, std::int64_t rank) {
    BoardEntry e;
    e.rank = rank;
    e.playerId = asText(row[0]);
    e.name = asText(row[1]);
    e.score = asInt(row[2]);
    e.level = asInt(row[3]);
    e.at = asInt(row[4]);
    // fresh_start is null until a first run is accepted; such a player is shown as a fresh start.
    e.freshStart = asInt(row[5], 1) != 0;
    return e;
}

}  // namespace

void BoardStore::migrate() {
    // Made before the transaction, so that the table exists when the lock below names it.
    db_.execute("CREATE TABLE IF NOT EXISTS schema_version (version BIGINT NOT NULL)");
    Transaction t(db_);
    if (db_.kind() == Database::Kind::Postgres)
        db_.execute("LOCK TABLE schema_version IN EXCLUSIVE MODE");  // two services starting at once
    // Read only once the write lock is held: a second service waits for the first to commit, then
    // sees the new version and has no steps left to run.
    const auto rows = db_.query("SELECT version FROM schema_version");
    std::int64_t version = rows.empty() ? 0 : asInt(rows[0][0]);
    const auto steps = migrations(db_.kind());
    if (version > static_cast<std::int64_t>(steps.size()))
        throw std::runtime_error("the database was made by a newer moonward-scores (schema " +
                                 std::to_string(version) + ")");
    // The stored version counts the steps done, so it is also the index of the next one. An empty
    // database starts at 0 and ends at 11. If a step throws, the transaction rolls back and the
    // old version stays.
    for (; version < static_cast<std::int64_t>(steps.size()); ++version)
        db_.execute(steps[static_cast<size_t>(version)]);
    // Delete and insert instead of an update, because a new database has no row to update yet.
    db_.execute("DELETE FROM schema_version");
    db_.execute("INSERT INTO schema_version (version) VALUES (?1)", {version});
    t.commit();
}

// Looks the player up and then either inserts the row or checks the hash, in one transaction. A
// wrong secret returns before the commit, with nothing written.
BoardStore::Auth BoardStore::authenticate(const std::string& playerId, const std::string& secretHash,
                                          const std::string& name, std::int64_t now) {
    Transaction t(db_);
    const auto rows = db_.query("SELECT secret_hash FROM players WHERE id = ?1", {playerId});
    Auth auth = Auth::Known;
    if (rows.empty()) {
        db_.execute("INSERT INTO players (id, secret_hash, name, created) VALUES (?1, ?2, ?3, ?4)",
                    {playerId, secretHash, name.empty() ? std::string("Player") : name, now});
        auth = Auth::NewPlayer;
    } else {
        // Both are hashes of the same length: comparing every byte tells a guesser nothing.
        const std::string stored = asText(rows[0][0]);
        // A difference in length counts from the start, since the loop stops at the shorter text
        // and would otherwise accept a matching prefix.
        unsigned char diff = stored.size() == secretHash.size() ? 0 : 1;
        for (size_t i = 0; i < stored.size() && i < secretHash.size(); ++i)
            diff |= static_cast<unsigned char>(stored[i] ^ secretHash[i]);
        if (diff) return Auth::WrongSecret;
        // The name is stored on each line of the board, so the line of a broken chain is renamed
        // along with the player's own.
        if (!name.empty())
            db_.execute("UPDATE players SET name = ?1 WHERE id = ?2 OR chain_of = ?2", {name, playerId});
    }
    t.commit();
    return auth;
}

std::int64_t BoardStore::enqueue(const std::string& playerId, const std::string& version,
                                 std::int64_t claimedScore, const std::string& replay, std::int64_t now) {
    // RETURNING hands back the generated key from the insert itself. Ids grow with each insert,
    // and claim() relies on that for the order of a player's runs.
    const auto rows = db_.query(
        "INSERT INTO runs (player_id, submitted, version, claimed_score, replay, status)"
        " VALUES (?1, ?2, ?3, ?4, ?5, 'queued') RETURNING id",
        {playerId, now, version, claimedScore, replay});
    return rows.empty() ? 0 : asInt(rows[0][0]);
}

// Takes runs being worked on as well as queued ones. A worker still busy with such a run finds it
// no longer 'working', so its finish() or fail() changes nothing. The replay text is emptied, as
// it will not be played again.
std::int64_t BoardStore::dropOtherVersions(const std::string& version, std::int64_t now) {
    return db_.execute(
        "UPDATE runs SET status = 'refused', finished = ?2, replay = '',"
        " reason = 'recorded by Moonward ' || version || ', which this board no longer plays: the run was "
        "dropped'"
        " WHERE status IN ('queued', 'working') AND version <> ?1",
        {version, now});
}

std::optional<Job> BoardStore::claim(const std::string& version, std::int64_t now, std::int64_t leaseSeconds,
                                     std::int64_t maxAttempts) {
    // On PostgreSQL, workers pass over a row another worker is claiming instead of waiting for it.
    // SQLite needs no such clause, because its transaction takes the write lock at the start.
    const std::string lock = db_.kind() == Database::Kind::Postgres ? " FOR UPDATE SKIP LOCKED" : "";
    // Picks the oldest run that is queued or whose lease has run out. The NOT EXISTS part holds a
    // run back while an earlier one of the same player is unfinished, because finish() compares it
    // with the chain that the earlier run leaves behind.
    const std::string pick =
        "SELECT r.id, r.player_id, r.replay, r.claimed_score, r.attempts FROM runs r"
        " WHERE r.version = ?1 AND (r.status = 'queued' OR (r.status = 'working' AND r.lease_until < ?2))"
        " AND NOT EXISTS (SELECT 1 FROM runs e WHERE e.player_id = r.player_id AND e.id < r.id"
        " AND e.status IN ('queued', 'working'))"
        " ORDER BY r.id LIMIT 1" +
        lock;
    // Goes round again only after refusing a worn-out run, which may free the same player's next
    // one. Each round has its own transaction, so that refusal is committed before the next pick.
    for (;;) {
        Transaction t(db_);
        const auto rows = db_.query(pick, {version, now});
        if (rows.empty()) return std::nullopt;
        Job job;
        job.runId = asInt(rows[0][0]);
        job.playerId = asText(rows[0][1]);
        job.replay = asText(rows[0][2]);
        job.claimedScore = asInt(rows[0][3]);
        // Counts this attempt too. With maxAttempts 3, a run is handed out as attempts 1, 2 and 3,
        // and the fourth claim refuses it.
        job.attempts = asInt(rows[0][4]) + 1;
        if (job.attempts > maxAttempts) {
            // Workers died on it again and again: it is the run, not the machine.
            db_.execute("UPDATE runs SET status = 'refused', finished = ?2, reason = ?3 WHERE id = ?1",
                        {job.runId, now, std::string("the run could not be re-played to its end")});
            t.commit();
            continue;
        }
        // The new attempts value is also the mark of this lease, which finish() and fail() check.
        // Claimed at 1000 with a lease of 60 seconds, the run can be taken again from 1061.
        db_.execute("UPDATE runs SET status = 'working', lease_until = ?2, attempts = ?3 WHERE id = ?1",
                    {job.runId, now + leaseSeconds, job.attempts});
        t.commit();
        return job;
    }
}

// The run's status, the player's chain and the best score are written in one transaction, so they
// change together or not at all. A return of false rolls back with nothing written.
bool BoardStore::finish(const Job& job, const ReplayVerdict& verdict, bool continuesLast, std::int64_t now) {
    Transaction t(db_);
    // If the lease ran out and another worker took the run, attempts has gone up, say from 1 to 2,
    // and the late worker matches no row. A lease that ran out without a new claim can still be
    // finished.
    const auto mine = db_.query("SELECT 1 FROM runs WHERE id = ?1 AND status = 'working' AND attempts = ?2",
                                {job.runId, job.attempts});
    if (mine.empty()) return false;
    const auto player = db_.query(
        "SELECT chain_end, chain_start, board_row, fresh_start FROM players WHERE id = ?1", {job.playerId});
    if (player.empty()) return false;
    std::string refusal;
    bool restart = false;
    // Say the last accepted run went from record A to record B. A run starting at B goes on with
    // the chain; one starting at A is accepted if continuesLast is set and refused if not; one
    // starting at C restarts the chain. With no accepted run yet, chain_end is null and every
    // start is taken.
    if (verdict.outcome != ReplayVerdict::Outcome::Played) {
        refusal = verdict.reason;
    } else if (!isNull(player[0][0]) && asText(player[0][0]) != verdict.startRecord &&
               !(continuesLast && asText(player[0][1]) == verdict.startRecord)) {
        // The same start as the last accepted run without playing on it is that sitting sent again.
        if (asText(player[0][1]) == verdict.startRecord)
            refusal = "chain mismatch: the run does not start where your last accepted run ended";
        else
            restart = true;
    }
    if (!refusal.empty()) {
        // The player's row is left alone, so the next run is still compared with the last accepted
        // one. The score is kept only if the replay was played; otherwise it stays null.
        db_.execute(
            "UPDATE runs SET status = 'refused', finished = ?2, reason = ?3, score = ?4 WHERE id = ?1",
            {job.runId, now, refusal,
             verdict.outcome == ReplayVerdict::Outcome::Played ? DbValue{std::int64_t{verdict.score}}
                                                               : DbValue{}});
        t.commit();
        return true;
    }
    // The line of the board the player's chain counts on: its own, or the one a broken chain
    // went on to. A chain that breaks while it counts as verified goes on, on a new line, as not
    // verified; one that was never verified simply goes on where it is.
    std::string line = isNull(player[0][2]) ? job.playerId : asText(player[0][2]);
    // A player already moved to a line apart is never verified again. Otherwise the stored
    // fresh_start decides, and before the first accepted run the verdict itself does.
    bool verified =
        isNull(player[0][2]) ? (isNull(player[0][3]) ? verdict.freshStart : asInt(player[0][3]) != 0) : false;
    if (restart && verified) {
        // Run 42 of player p opens the line "p~42", with fresh_start 0 and chain_of p. The run id
        // keeps the key unique. A later break finds board_row set, so it stays on that line and
        // opens no other.
        line = job.playerId + "~" + std::to_string(job.runId);
        db_.execute(
            "INSERT INTO players (id, secret_hash, name, created, fresh_start, chain_of)"
            " SELECT ?2, '', name, ?3, 0, id FROM players WHERE id = ?1",
            {job.playerId, line, now});
        db_.execute("UPDATE players SET board_row = ?2 WHERE id = ?1", {job.playerId, line});
        verified = false;
    }
    const std::int64_t mismatch = job.claimedScore != verdict.score ? 1 : 0;
    std::string note;
    if (restart)
        note =
            "chain restarted: the run does not start where your last accepted run ended, so it and the runs "
            "after it count on the board of runs not verified from a fresh start";
    if (mismatch) {
        if (!note.empty()) note += "; ";
        note += "the score claimed differs from the score the run reaches";
    }
    // The note goes into the reason column even though the run is accepted; a claimed score that
    // differs is recorded but does not refuse the run.
    db_.execute(
        "UPDATE runs SET status = 'accepted', finished = ?2, score = ?3, level = ?4, claim_mismatch = ?5,"
        " reason = ?6, verified = ?7, chain_restart = ?8 WHERE id = ?1",
        {job.runId, now, std::int64_t{verdict.score}, std::int64_t{verdict.level}, mismatch, note,
         std::int64_t{verified ? 1 : 0}, std::int64_t{restart ? 1 : 0}});
    // The first accepted run decides which board the player's own line is on.
    db_.execute(
        "UPDATE players SET chain_end = ?2, chain_start = ?4, chain_run = ?5, runs_accepted = runs_accepted "
        "+ 1,"
        " fresh_start = COALESCE(fresh_start, ?3) WHERE id = ?1",
        {job.playerId, verdict.endRecord, std::int64_t{verdict.freshStart ? 1 : 0}, verdict.startRecord,
         job.runId});
    // Written to the line, which may not be the player's own row, while the chain above stays on
    // the player's row. The strict comparison means an equal score keeps the earlier best_at,
    // which ranks higher.
    db_.execute(
        "UPDATE players SET best_score = ?2, best_level = ?3, best_at = ?4, best_run = ?5"
        " WHERE id = ?1 AND (best_score IS NULL OR best_score < ?2)",
        {line, std::int64_t{verdict.score}, std::int64_t{verdict.level}, now, job.runId});
    t.commit();
    return true;
}

std::optional<std::string> BoardStore::lastAccepted(const std::string& playerId) {
    // A player with no accepted run has a null chain_run, which joins to no row and gives an empty
    // result.
    const auto rows = db_.query(
        "SELECT r.replay FROM players p JOIN runs r ON r.id = p.chain_run WHERE p.id = ?1", {playerId});
    if (rows.empty()) return std::nullopt;
    return asText(rows[0][0]);
}

// Checks the lease as finish() does, in a single statement, so it needs no transaction. The
// player's chain stays as it was.
bool BoardStore::fail(const Job& job, const std::string& reason, std::int64_t now) {
    return db_.execute(
               "UPDATE runs SET status = 'refused', finished = ?2, reason = ?3"
               " WHERE id = ?1 AND status = 'working' AND attempts = ?4",
               {job.runId, now, reason, job.attempts}) > 0;
}

// Must order players exactly as top() does, or the two would show different ranks. With scores
// 900, 700 at time 10 and 700 at time 20, the last gets 1 + 1 + 1 = 3.
std::int64_t BoardStore::rankOf(bool freshStart, std::int64_t score, std::int64_t at, const std::string& id) {
    // Two counts along the board's index (the higher scores, then the earlier of the equal ones)
    // instead of one condition that would read every player.
    const auto rows = db_.query(
        "SELECT (SELECT COUNT(*) FROM players WHERE fresh_start = ?1 AND best_score > ?2),"
        " (SELECT COUNT(*) FROM players WHERE fresh_start = ?1 AND best_score = ?2 AND"
        " (best_at < ?3 OR (best_at = ?3 AND id < ?4)))",
        {std::int64_t{freshStart ? 1 : 0}, score, at, id});
    return 1 + (rows.empty() ? 0 : asInt(rows[0][0]) + asInt(rows[0][1]));
}

std::vector<BoardEntry> BoardStore::top(bool freshStart, std::int64_t limit, std::int64_t offset) {
    const auto rows = db_.query(std::string("SELECT ") + kEntryColumns +
                                    " FROM players WHERE fresh_start = ?1 AND best_score IS NOT NULL"
                                    " ORDER BY best_score DESC, best_at, id LIMIT ?2 OFFSET ?3",
                                {std::int64_t{freshStart ? 1 : 0}, limit, offset});
    std::vector<BoardEntry> out;
    for (size_t i = 0; i < rows.size(); ++i)
        out.push_back(entryOf(rows[i], offset + static_cast<std::int64_t>(i) + 1));
    return out;
}

std::optional<BoardEntry> BoardStore::player(const std::string& playerId) {
    const auto rows =
        db_.query(std::string("SELECT ") + kEntryColumns + " FROM players WHERE id = ?1", {playerId});
    if (rows.empty()) return std::nullopt;
    BoardEntry e = entryOf(rows[0], 0);
    // Without a best score the player is on no board, and the rank stays 0, which around() takes
    // as nothing to show.
    if (!isNull(rows[0][2])) e.rank = rankOf(e.freshStart, e.score, e.at, e.playerId);
    return e;
}

std::optional<BoardEntry> BoardStore::lineApart(const std::string& playerId) {
    // For a player whose chain never broke, board_row is null and the comparison matches no row.
    const auto rows = db_.query(std::string("SELECT ") + kEntryColumns +
                                    " FROM players WHERE id = (SELECT board_row FROM players WHERE id = ?1)"
                                    " AND best_score IS NOT NULL",
                                {playerId});
    if (rows.empty()) return std::nullopt;
    BoardEntry e = entryOf(rows[0], 0);
    e.rank = rankOf(e.freshStart, e.score, e.at, e.playerId);
    return e;
}

std::vector<BoardEntry> BoardStore::around(const std::string& playerId, std::int64_t span) {
    const std::optional<BoardEntry> me = player(playerId);
    if (!me || me->rank == 0) return {};
    // Rank 5 with span 2 gives offset 2 and limit 5, so ranks 3 to 7. Near the top the offset
    // stops at 0: rank 1 with span 2 gives limit 3, ranks 1 to 3.
    const std::int64_t offset = std::max<std::int64_t>(0, me->rank - 1 - span);
    return top(me->freshStart, me->rank - offset + span, offset);
}

std::optional<RunStatus> BoardStore::run(std::int64_t runId) {
    const auto rows = db_.query(
        "SELECT id, player_id, status, score, claimed_score, claim_mismatch, reason, verified, chain_restart"
        " FROM runs WHERE id = ?1",
        {runId});
    if (rows.empty()) return std::nullopt;
    RunStatus s;
    s.id = asInt(rows[0][0]);
    s.playerId = asText(rows[0][1]);
    s.status = asText(rows[0][2]);
    // The score stays unset while it is null, so a run not yet played can be told from one that
    // scored 0.
    if (!isNull(rows[0][3])) s.score = asInt(rows[0][3]);
    s.claimedScore = asInt(rows[0][4]);
    s.claimMismatch = asInt(rows[0][5]) != 0;
    s.reason = asText(rows[0][6]);
    s.verified = asInt(rows[0][7], 0) != 0;
    s.chainRestart = asInt(rows[0][8], 0) != 0;
    return s;
}

std::int64_t BoardStore::players(bool freshStart) {
    const auto rows =
        db_.query("SELECT COUNT(*) FROM players WHERE fresh_start = ?1 AND best_score IS NOT NULL",
                  {std::int64_t{freshStart ? 1 : 0}});
    return rows.empty() ? 0 : asInt(rows[0][0]);
}

}  // namespace mw::scores

/*
 * Judges a recorded run from its bytes. checkReplayHead() only decodes them, while replayRun()
 * plays them through a headless Session and notes the score at each game over. Both give the
 * starting record as JSON text, and a run is fresh when that text equals a new player's.
 * continuesRun() plays nothing: it compares two decoded replays to see whether one is the
 * beginning of the other.
 */
#include "scores/replay_check.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <vector>

#include "app/command_line.h"
#include "app/session.h"
#include "character/main_character_controller.h"
#include "game/game_launch.h"
#include "levels/level_table.h"
#include "platform/device/log.h"
#include "record/money_and_stuff.h"
#include "record/money_and_stuff_json.h"
#include "record/progress_file.h"
#include "replay/replay_file.h"

namespace mw::scores {

namespace {

// For failed decodes only: any status but OtherVersion, Ok included, becomes Damaged. The version
// and records stay empty.
ReplayVerdict refusedHead(const ReplayDecode& decoded) {
    ReplayVerdict v;
    v.reason = decoded.error;
    v.outcome = decoded.status == ReplayDecode::Status::OtherVersion ? ReplayVerdict::Outcome::OtherVersion
                                                                     : ReplayVerdict::Outcome::Damaged;
    return v;
}

// The record the game plays from when it loads these bytes: a new player's when there is none.
std::string recordOf(const std::string& progressBytes) {
    if (progressBytes.empty()) return freshRecord();
    const auto* data = reinterpret_cast<const std::uint8_t*>(progressBytes.data());
    const DecodedProgress decoded = decodeProgress({data, progressBytes.size()});
    if (decoded.status != DecodedProgress::Status::Record) return freshRecord();
    MoneyAndStuff record = decoded.record;
    // Done before the JSON is made, so the text that is compared with freshRecord() already has
    // these changes.
    giveStartingSkins(record);
    return progressJson(record);
}

}  // namespace

std::string freshRecord() {
    return progressJson(MoneyAndStuff::makeNew());
}

ReplayVerdict checkReplayHead(std::string_view bytes) {
    const ReplayDecode decoded = decodeReplay(bytes);
    if (decoded.status != ReplayDecode::Status::Ok) return refusedHead(decoded);
    ReplayVerdict v;
    // Here Played means only that the replay decoded. The score, level and end record keep their
    // defaults until replayRun() fills them.
    v.outcome = ReplayVerdict::Outcome::Played;
    v.version = decoded.replay->gameVersion;
    v.startRecord = recordOf(decoded.replay->progressFile);
    v.freshStart = v.startRecord == freshRecord();
    return v;
}

// Changes the log sink of the whole process while it plays, so each return after that must put the
// old one back. The version and start record are taken first, because opening the session moves
// the decoded replay away.
ReplayVerdict replayRun(std::string_view bytes) {
    ReplayDecode decoded = decodeReplay(bytes);
    if (decoded.status != ReplayDecode::Status::Ok) return refusedHead(decoded);
    ReplayVerdict v;
    v.version = decoded.replay->gameVersion;
    v.startRecord = recordOf(decoded.replay->progressFile);
    v.freshStart = v.startRecord == freshRecord();

    // The game's own lines say nothing the service needs; its state line goes nowhere.
    const Log::Sink previous = Log::setSink([](LogLevel, std::string_view) {});
    std::ostringstream out, err;
    int exitCode = 0;
    CommandLine options;
    options.headless = true;
    std::unique_ptr<Session> session = Session::open(options, std::move(decoded.replay), out, err, exitCode);
    if (!session) {
        Log::setSink(previous);
        v.outcome = ReplayVerdict::Outcome::Damaged;
        v.reason = "the run could not be played: " + err.str();
        return v;
    }
    GameLaunch& launch = gameLaunch(session->runtime());
    // Only a change from false to true counts as a game over. If the flag reads false, true, true,
    // false, true, with scores of 120 and then 90 at the two changes, the best is 120.
    bool wasOver = launch.values.gameOver;
    std::optional<int> best;
    session->playReplay([&] {
        const bool over = launch.values.gameOver;
        if (over && !wasOver) {
            // Without a scene or its character there is no score to read, and that game over is
            // not counted. If no other one is, `best` stays empty and the verdict is NoGameOver.
            if (const GameSceneParts* parts = currentGameScene(session->runtime()); parts && parts->character)
                best = std::max(best.value_or(0), parts->character->score);
        }
        wasOver = over;
    });
    // The save file and the level are reached through the session, so both are read before it is
    // reset. A save without a readable record counts as no change: the end record is then the
    // start record.
    const ProgressRead end = readProgressFile(session->dataFolder() + "/s.ave");
    v.endRecord = end.status == ProgressRead::Status::Record ? progressJson(end.record) : v.startRecord;
    v.level = launch.values.Level;
    session.reset();
    // Put back only after the session is gone, so what it logs while closing is dropped too.
    Log::setSink(previous);
    if (!best) {
        v.outcome = ReplayVerdict::Outcome::NoGameOver;
        v.reason = "the run reaches no game over";
        return v;
    }
    v.outcome = ReplayVerdict::Outcome::Played;
    v.score = *best;
    return v;
}

bool continuesRun(std::string_view earlierBytes, std::string_view laterBytes) {
    const ReplayDecode a = decodeReplay(earlierBytes), b = decodeReplay(laterBytes);
    if (!a.replay || !b.replay) return false;
    const Replay &e = *a.replay, &l = *b.replay;
    const bool sameStart =
        e.gameVersion == l.gameVersion && e.seed == l.seed && e.screenWidth == l.screenWidth &&
        e.screenHeight == l.screenHeight && e.adFill == l.adFill && e.adDelay == l.adDelay &&
        e.adVideo == l.adVideo && e.startMicros == l.startMicros && e.settingsFile == l.settingsFile &&
        e.progressFile == l.progressFile && e.highScoresFile == l.highScoresFile &&
        e.startGhost.score == l.startGhost.score && e.startGhost.points == l.startGhost.points;
    // Played on: at least one frame more (the same replay again is no new run).
    if (!sameStart || e.frames.size() > l.frames.size() || e.events.size() > l.events.size() ||
        e.frameCount() >= l.frameCount())
        return false;
    // Without frames there is no last run of frames for back() to return.
    if (e.frames.empty()) return true;
    // Frames are stored as runs of equal length with a count, so only the last run of the earlier
    // replay can have grown. If it holds 0.016 x 3 and 0.020 x 2, a later one with 0.016 x 3 and
    // 0.020 x 5 continues it. One with 0.020 x 1 in second place does not, whatever follows.
    for (size_t i = 0; i + 1 < e.frames.size(); ++i)
        if (!(e.frames[i] == l.frames[i])) return false;
    const FrameRun& last = e.frames.back();
    const FrameRun& there = l.frames[e.frames.size() - 1];
    if (last.seconds != there.seconds || last.count > there.count) return false;
    for (size_t i = 0; i < e.events.size(); ++i) {
        const ReplayEvent &x = e.events[i], &y = l.events[i];
        if (x.frame != y.frame || x.step != y.step || x.isCommand != y.isCommand || x.command != y.command ||
            x.input.kind != y.input.kind || x.input.point.x != y.input.point.x ||
            x.input.point.y != y.input.point.y || x.input.code != y.input.code ||
            x.input.down != y.input.down)
            return false;
    }
    return true;
}

}  // namespace mw::scores

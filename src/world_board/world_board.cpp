#include "world_board/world_board.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "character/main_character_controller.h"
#include "game/game_launch.h"
#include "game/settings_keys.h"
#include "platform/device/log.h"
#include "platform/scene/runtime.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/save_writer.h"
#include "platform/storage/settings.h"
#include "replay/replay_file.h"
#include "world_board/board_cache.h"
#include "world_board/board_client.h"
#include "world_board/board_notice.h"
#include "world_board/board_protocol.h"

namespace mw {

namespace fs = std::filesystem;

namespace {

// The longest replay the board takes; a larger one is not sent.
constexpr std::uintmax_t kMaxQueuedBytes = 4u << 20;

std::string readSmallFile(const fs::path& path, std::uintmax_t limit) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(path, ec)) || fs::file_size(path, ec) > limit) return {};
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The runs the board took and has not yet said what became of: their numbers, one a line.
constexpr std::size_t kMaxRunsFollowed = 16;

void writeSmallFile(const std::string& path, const std::string& text) {
    // A note not kept is only a World page that says less.
    (void)writeFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void keepNotice(const std::string& board, const BoardNotice& notice) {
    Log::info(std::string("World board: ") + noticeKindName(notice.kind) + ": " + notice.reason);
    writeSmallFile(board + "/notice.txt", noticeFileText(notice));
}

std::vector<long long> runsFollowed(const std::string& board) {
    std::istringstream in(readSmallFile(board + "/sent.txt", 4096));
    std::vector<long long> runs;
    long long run = 0;
    while (runs.size() < kMaxRunsFollowed && in >> run)
        if (run > 0) runs.push_back(run);
    return runs;
}

void followRuns(const std::string& board, const std::vector<long long>& runs) {
    std::string text;
    const std::size_t from = runs.size() > kMaxRunsFollowed ? runs.size() - kMaxRunsFollowed : 0;
    for (std::size_t i = from; i < runs.size(); ++i) text += std::to_string(runs[i]) + '\n';
    writeSmallFile(board + "/sent.txt", text);
}

// world_board.txt: `key=value` lines (scores_url, scores_ca, name); others are left alone.
std::map<std::string, std::string> readConfig(const std::string& folder) {
    std::map<std::string, std::string> out;
    std::istringstream in(readSmallFile(folder + "/world_board.txt", 64 * 1024));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
        out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
}

bool hexOf(const std::string& s, size_t n) {
    return s.size() == n && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// The player's id and secret, made on the first submission and readable by the owner alone.
bool loadOrMakePlayer(const std::string& board, std::string& id, std::string& secret) {
    const std::string path = board + "/player.txt";
    std::istringstream in(readSmallFile(path, 1024));
    if (in >> id >> secret && hexOf(id, 32) && hexOf(secret, 64)) return true;
    const std::optional<std::string> newId = randomHex(16), newSecret = randomHex(32);
    if (!newId || !newSecret) return false;
    const std::string text = *newId + "\n" + *newSecret + "\n";
    const std::string temporary = path + ".new";
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written =
        ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) return false;
    id = *newId;
    secret = *newSecret;
    return true;
}

}  // namespace

WorldBoard::WorldBoard(Runtime& runtime, std::string dataFolder)
    : runtime_(runtime), dataFolder_(std::move(dataFolder)) {
    wasOver_ = gameLaunch(runtime_).values.gameOver;
    on_ = switchedOn();
    if (on_) startSending();
}

WorldBoard::~WorldBoard() {
    {
        std::lock_guard lock(wake_->mutex);
        wake_->stop = true;
    }
    wake_->cv.notify_all();
    if (sender_.joinable()) sender_.join();
}

bool WorldBoard::switchedOn() const {
    return !dataFolder_.empty() && setting::world_board.read(runtime_.settings());
}

void WorldBoard::startSending() {
#if defined(MOONWARD_NO_THREADS)
    // The page has no threads, and no client here: its runs stay queued in its storage.
    return;
#endif
    if (sender_.joinable()) return;
    sender_ = std::thread([this] { send(); });
}

namespace {
// The frame of the launch a run's replay ends at: runs of one launch share its start time, and
// the end tells them apart.
std::uint64_t endFrame(const Replay& run) {
    return (run.runStart ? run.runStart->mark.frameCount : 0) + run.frameCount();
}
}  // namespace

void WorldBoard::afterFrame(const Replay& soFar) {
    const bool over = gameLaunch(runtime_).values.gameOver;
    const bool newGameOver = over && !wasOver_;
    wasOver_ = over;
    const bool on = switchedOn();
    if (on && !on_) startSending();  // turned on: the queue left from earlier launches goes too
    on_ = on;
    if (!newGameOver || !on || !runtime_.whyNotSaving().empty()) return;
    const GameSceneParts* parts = currentGameScene(runtime_);
    const int score = parts && parts->character ? parts->character->score : 0;
    runScore_ = std::max(runScore_, score);
    queue(soFar, score);
}

void WorldBoard::atRunEnd(const Replay& run) {
    const int score = std::exchange(runScore_, -1);
    if (score < 0 || !switchedOn() || !runtime_.whyNotSaving().empty() || endFrame(run) <= queuedFrames_)
        return;
    queue(run, score);
}

void WorldBoard::queue(const Replay& soFar, int score) {
    queuedFrames_ = endFrame(soFar);
    char name[96];
    std::snprintf(name, sizeof name, "%020lld-%012llu-%d.replay", static_cast<long long>(soFar.startMicros),
                  static_cast<unsigned long long>(queuedFrames_), score);
    const std::string queue = folderIn(dataFolder_) + "/queue";
    const std::string path = queue + "/" + name;
    // The run so far is written behind the frames, like a save; the sender finds it there.
    runtime_.saves().write(
        path,
        [queue, path, run = soFar] {
            std::error_code ec;
            fs::create_directories(queue, ec);
            const std::string bytes = encodeReplay(run);
            return writeFileAtomically(
                path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        },
        [wake = wake_](const FileResult& written) {
            if (!written) {
                Log::warning("World board: the run could not be queued: " + written.error);
                return;
            }
            {
                std::lock_guard lock(wake->mutex);
                wake->pending = true;
            }
            wake->cv.notify_all();
        });
}

void WorldBoard::send() {
    const std::string board = folderIn(dataFolder_);
    auto backoff = std::chrono::seconds(5);
    for (;;) {
        std::vector<fs::path> queued;
        std::error_code ec;
        for (fs::directory_iterator it(board + "/queue", ec), end; !ec && it != end; it.increment(ec))
            if (it->path().extension() == ".replay") queued.push_back(it->path());
        std::sort(queued.begin(), queued.end());
        std::chrono::seconds wait(30);
        const auto config = readConfig(dataFolder_);
        const auto url = config.find("scores_url");
        const BoardAddressRead address =
            url == config.end() ? BoardAddressRead{} : readBoardAddress(url->second);
        std::string id, secret;
        if (on_ && !queued.empty() && address.address && loadOrMakePlayer(board, id, secret)) {
            const fs::path& next = queued.front();
            const std::string bytes = readSmallFile(next, kMaxQueuedBytes);
            const std::string stem = next.stem().string();
            const int claimed = std::atoi(stem.substr(stem.rfind('-') + 1).c_str());
            std::string name = config.count("name") ? config.at("name") : "";
            if (!validDisplayName(name)) name = "Player " + id.substr(0, 4);
            BoardAnswer answer;
            if (bytes.empty()) {
                answer.status = 413;  // larger than the board takes, or unreadable: never sendable
            } else if (decodeReplay(bytes).status == ReplayDecode::Status::OtherVersion) {
                // Queued before the game was updated: no board of this version plays it.
                fs::remove(next, ec);
                keepNotice(board, {BoardNotice::Kind::Dropped, "recorded by another version of the game"});
                continue;
            } else {
                answer = postToBoard(
                    *address.address, config.count("scores_ca") ? config.at("scores_ca") : "", "/v1/runs",
                    "{\"player\":\"" + id + "\",\"secret\":\"" + secret + "\",\"name\":" + jsonString(name) +
                        ",\"claimed_score\":" + std::to_string(claimed) + ",\"replay\":\"" +
                        base64Encode(bytes) + "\"}");
            }
            if (answer.status == 202) {
                fs::remove(next, ec);
                // What the board makes of it is asked for later, for the World page.
                const std::size_t at = answer.body.find("\"run\":");
                if (at != std::string::npos) {
                    std::vector<long long> runs = runsFollowed(board);
                    runs.push_back(std::atoll(answer.body.c_str() + at + 6));
                    followRuns(board, runs);
                }
                backoff = std::chrono::seconds(5);
                wait = std::chrono::seconds(0);
            } else if (answer.status >= 400 && answer.status < 500 && answer.status != 429) {
                // The board will never take this one: kept aside with its reason, the queue goes on.
                fs::create_directories(board + "/refused", ec);
                fs::rename(next, board + "/refused/" + next.filename().string(), ec);
                std::ofstream(board + "/refused/" + stem + ".txt")
                    << answer.status << ' ' << answer.body << '\n';
                keepNotice(board, noticeOfRefusal(answer.body));
                wait = std::chrono::seconds(0);
            } else {
                // Not reached, or busy: the run stays queued for the next try, or the next launch.
                wait = backoff;
                backoff = std::min(backoff * 2, std::chrono::seconds(300));
            }
        }
        if (on_ && address.address)
            lookAtBoard(*address.address, config.count("scores_ca") ? config.at("scores_ca") : "");
        Wake& w = *wake_;
        std::unique_lock lock(w.mutex);
        if (wait.count() > 0) w.cv.wait_for(lock, wait, [&w] { return w.stop || w.pending; });
        w.pending = false;
        if (w.stop) return;
    }
}

void WorldBoard::lookAtBoard(const BoardAddress& address, const std::string& caFile) {
    const std::string board = folderIn(dataFolder_);
    const std::string path = board + "/board.txt";
    BoardView view;
    const BoardAnswer top =
        getFromBoard(address, caFile, "/v1/board?limit=" + std::to_string(BoardView::kRows));
    if (top.status == 200) {
        view.reached = true;
        view.top = boardLines(top.body);
        std::istringstream in(readSmallFile(board + "/player.txt", 1024));
        std::string id;
        if (in >> id && hexOf(id, 32)) {
            const BoardAnswer me = getFromBoard(address, caFile, "/v1/players/" + id);
            const auto lines = me.status == 200 ? boardLines(me.body) : std::vector<BoardView::Line>{};
            if (!lines.empty()) view.me = lines.front();
        }
        // What became of the runs sent: a refusal, a dropped run or a chain gone on apart is
        // kept for the page; a run that simply counted puts a refusal before it behind (a chain
        // gone apart and runs dropped stay true, and stay told, until another note).
        std::vector<long long> waiting;
        for (const long long run : runsFollowed(board)) {
            const BoardAnswer answer = getFromBoard(address, caFile, "/v1/runs/" + std::to_string(run));
            if (answer.status == 200 && answer.body.find("\"status\":\"accepted\"") == std::string::npos &&
                answer.body.find("\"status\":\"refused\"") == std::string::npos) {
                waiting.push_back(run);  // still queued or being re-played
                continue;
            }
            if (answer.status == 0 || answer.status >= 500) {
                waiting.push_back(run);  // asked again at the next look
                continue;
            }
            if (const auto notice = noticeOfRun(answer.body)) {
                keepNotice(board, *notice);
            } else if (runCountedCleanly(answer.body)) {
                const auto kept = readBoardNotice(dataFolder_);
                std::error_code gone;
                if (kept && kept->kind == BoardNotice::Kind::Refused) fs::remove(board + "/notice.txt", gone);
            }
        }
        followRuns(board, waiting);
    } else {
        // Not reached: the last board seen stays, marked so.
        view = boardViewFromText(readSmallFile(path, 16384));
        view.reached = false;
    }
    std::error_code ec;
    fs::create_directories(board, ec);
    const std::string text = boardViewText(view);
    // A view not kept is only a World page one look older.
    (void)writeFileAtomically(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace mw

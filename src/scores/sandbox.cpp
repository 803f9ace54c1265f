/*
 * Plays a replay in a forked child and brings its verdict back through a pipe. The child sets its
 * own limits, plays, and writes the verdict as lines of text; the parent reads until the pipe
 * closes or the wall time is up, then collects the child. Only an exit status of 0 together with a
 * complete text gives a verdict. Every other ending becomes a failure message.
 */
#include "scores/sandbox.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <map>
#include <sstream>

namespace mw::scores {

namespace {

// A line break inside a value would start a new field. The reason "a\nscore 9" would replace the
// real score, since a later line wins when the text is read.
std::string oneLine(std::string s) {
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    return s;
}

// The soft and hard limits are the same. For CPU time the system sends SIGXCPU at the soft limit
// and SIGKILL at the hard one, so the parent looks for both.
void limit(int resource, rlim_t value) {
    const rlimit r{value, value};
    setrlimit(resource, &r);
}

[[noreturn]] void childPlays(std::string_view replay, const SandboxLimits& limits, int out) {
    limit(RLIMIT_CPU, static_cast<rlim_t>(limits.cpuSeconds));
    // An address-space limit would keep a sanitizer build from starting at all; the data limit
    // bounds what the replay can allocate. The sanitizers' own shadow memory counts against it.
#if !defined(__SANITIZE_ADDRESS__)
    limit(RLIMIT_DATA, static_cast<rlim_t>(limits.memoryMiB) << 20);
#endif
    // 64 MiB for a single file, not for all the files together.
    limit(RLIMIT_FSIZE, rlim_t{64} << 20);
    limit(RLIMIT_CORE, 0);
    const std::string text = verdictText(replayRun(replay));
    std::size_t done = 0;
    while (done < text.size()) {
        // A pipe may take only part of the text, so the loop goes on from what was written. Status
        // 3 makes the parent treat the replay as lost.
        const ssize_t n = write(out, text.data() + done, text.size() - done);
        if (n <= 0) _exit(3);
        done += static_cast<std::size_t>(n);
    }
    // _exit skips the exit handlers and stream buffers that the fork copied from the parent.
    _exit(0);
}

}  // namespace

std::string verdictText(const ReplayVerdict& v) {
    std::ostringstream out;
    // The outcome travels as its number, and "done" comes last so that a text cut short can be
    // told from a whole one.
    out << "outcome " << static_cast<int>(v.outcome) << '\n'
        << "score " << v.score << '\n'
        << "level " << v.level << '\n'
        << "fresh " << (v.freshStart ? 1 : 0) << '\n'
        << "version " << oneLine(v.version) << '\n'
        << "start " << oneLine(v.startRecord) << '\n'
        << "end " << oneLine(v.endRecord) << '\n'
        << "reason " << oneLine(v.reason) << '\n'
        << "done\n";
    return out.str();
}

std::optional<ReplayVerdict> verdictFromText(std::string_view text) {
    std::map<std::string, std::string> fields;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        // Only the first space splits, so "reason the run reaches no game over" keeps its whole
        // sentence. "done" has no space and gets an empty value.
        const auto space = line.find(' ');
        fields[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
    }
    if (!fields.count("done")) return std::nullopt;
    ReplayVerdict v;
    try {
        const int outcome = std::stoi(fields["outcome"]);
        // NoGameOver has to stay the last outcome: one added after it would be turned down here.
        if (outcome < 0 || outcome > static_cast<int>(ReplayVerdict::Outcome::NoGameOver))
            return std::nullopt;
        v.outcome = static_cast<ReplayVerdict::Outcome>(outcome);
        // A missing field reads as empty text, which stoi refuses by throwing, so the whole
        // verdict is given up.
        v.score = std::stoi(fields["score"]);
        v.level = std::stoi(fields["level"]);
        v.freshStart = fields["fresh"] == "1";
    } catch (...) {
        return std::nullopt;
    }
    v.version = fields["version"];
    v.startRecord = fields["start"];
    v.endRecord = fields["end"];
    v.reason = fields["reason"];
    return v;
}

SandboxResult replayInSandbox(std::string_view replay, const SandboxLimits& limits) {
    SandboxResult result;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        result.failure = "the board could not start a replay";
        return result;
    }
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        result.failure = "the board could not start a replay";
        return result;
    }
    if (child == 0) {
        close(fds[0]);
        childPlays(replay, limits, fds[1]);
    }
    // The parent's copy of the write end must go, or the read below would never see the end of the
    // pipe once the child is gone.
    close(fds[1]);
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.wallSeconds);
    bool timedOut = false;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        // Waits at most a second at a time, which also keeps the number within an int. With 2500
        // ms left it waits up to 1000 and then looks at the deadline again.
        const int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
        if (ready < 0 && errno != EINTR) break;
        if (ready <= 0) continue;
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Past 1 MiB the bytes are still read but dropped, so the child does not block on a full
        // pipe. The closing "done" is then lost, and the verdict with it.
        if (text.size() < 1 << 20) text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    // Has to come before waitpid(), which would otherwise wait for as long as the child runs.
    if (timedOut) kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Asked first because the parent's own kill also shows up as SIGKILL below.
    if (timedOut) {
        result.failure = "the replay took longer than the board allows";
    } else if (WIFSIGNALED(status)) {
        result.failure = WTERMSIG(status) == SIGXCPU || WTERMSIG(status) == SIGKILL
                             ? "the replay took more time than the board allows"
                             : "the replay could not be played to its end";
    } else if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
               !(result.verdict = verdictFromText(text))) {
        result.failure = "the replay could not be played to its end";
        result.verdict.reset();
    }
    return result;
}

}  // namespace mw::scores

// moonward-scores: the world board. Every submitted run is re-played by the game's own code in
// worker processes, and the score the run reaches is the score that counts.
//   moonward-scores serve --db FILE|postgresql://... [--port N] [--workers N] ...
//   moonward-scores worker --db FILE|postgresql://...
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/command_line.h"
#include "replay/replay.h"
#include "scores/server.h"
#include "scores/worker.h"

namespace {

using namespace mw::scores;

// The database reaches the workers this service starts through their environment, never their
// command line, which every user of the machine can read.
constexpr const char* kDbVariable = "MOONWARD_SCORES_DB";

// The return value is the exit code, so a caller can end with "return usage(...)". An empty reason
// prints the help text alone.
int usage(const std::string& why) {
    if (!why.empty()) std::cerr << "moonward-scores: " << why << '\n';
    std::cerr
        << "usage: moonward-scores serve --db FILE|postgresql://... [--bind ADDR] [--port N] [--workers N]\n"
           "                             [--trust-proxy ADDRS] [--cors-origin ORIGINS]\n"
           "                             [--submits-per-minute N] [--requests-per-minute N]\n"
           "                             [--lease SECONDS] [--replay-cpu SECONDS] [--replay-memory MIB]\n"
           "       moonward-scores worker --db FILE|postgresql://... [--lease SECONDS] [--replay-cpu "
           "SECONDS]\n"
           "                             [--replay-memory MIB]\n"
           "       moonward-scores --version\n";
    return 2;
}

// When error is set, parsing stopped at the first bad argument and values holds only the flags
// before it, so error has to be checked before anything else is read.
struct Arguments {
    std::string command;
    std::map<std::string, std::string> values;
    std::string error;
};

// An optional leading word is the command and the rest are flags, as "--flag value" or
// "--flag=value". For example "worker --lease=60 --db x" gives command "worker" and values lease
// "60" and db "x".
Arguments parse(int argc, char** argv) {
    static const std::vector<std::string> known = {"db",
                                                   "bind",
                                                   "port",
                                                   "workers",
                                                   "trust-proxy",
                                                   "cors-origin",
                                                   "submits-per-minute",
                                                   "requests-per-minute",
                                                   "lease",
                                                   "replay-cpu",
                                                   "replay-memory"};
    Arguments a;
    int i = 1;
    if (i < argc && argv[i][0] != '-') a.command = argv[i++];
    for (; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag.rfind("--", 0) != 0) {
            a.error = "unexpected '" + flag + "'";
            return a;
        }
        flag = flag.substr(2);
        std::string value;
        if (const auto eq = flag.find('='); eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        } else if (flag != "version" && flag != "help") {
            if (i + 1 >= argc) {
                a.error = "--" + flag + " needs a value";
                return a;
            }
            // The next argument is the value even if it starts with a dash, so "--port -1" reaches
            // the range check in number() and is refused there.
            value = argv[++i];
        }
        if (flag != "version" && flag != "help" &&
            std::find(known.begin(), known.end(), flag) == known.end()) {
            a.error = "unknown flag --" + flag;
            return a;
        }
        if (a.values.count(flag)) {
            a.error = "--" + flag + " given twice";
            return a;
        }
        a.values[flag] = value;
    }
    return a;
}

// An absent flag yields the fallback without a range check. A bad value yields nullopt and sets
// error, so callers can read several flags and test them together; the message kept is that of the
// last one that failed. Fractions pass, and settings cast to whole numbers drop them: 2.5 becomes
// 2.
std::optional<double> number(const Arguments& a, const std::string& flag, double fallback, double low,
                             double high, std::string& error) {
    const auto found = a.values.find(flag);
    if (found == a.values.end()) return fallback;
    const std::optional<double> v = mw::parseNumber(found->second);
    if (!v || *v < low || *v > high) {
        error = "--" + flag + " must be a number from " + std::to_string(static_cast<long long>(low)) +
                " to " + std::to_string(static_cast<long long>(high));
        return std::nullopt;
    }
    return v;
}

// Used only in a worker process, where the signal handler does nothing but set it and runWorker is
// handed it.
std::atomic<bool> stopWorker{false};
void onStop(int) {
    stopWorker = true;
}

// The workers the service keeps running, started again when one dies.
class WorkerFleet {
public:
    WorkerFleet(std::vector<std::string> args, int count) : args_(std::move(args)), count_(count) {}

    // Runs on its own thread until stopping is set. Each pass first reaps workers that have ended,
    // then starts new ones up to count_, so the first pass starts them all. With a count of 0 it
    // starts none.
    void keepRunning(const std::atomic<bool>& stopping) {
        while (!stopping) {
            {
                std::lock_guard lock(mutex_);
                for (auto it = pids_.begin(); it != pids_.end();) {
                    int status = 0;
                    // With WNOHANG a worker still running gives 0 and one that ended gives its
                    // pid. Waiting on each pid by name leaves other children of this process
                    // alone.
                    if (waitpid(*it, &status, WNOHANG) == *it) {
                        std::cerr << "moonward-scores: worker " << *it << " stopped; starting another\n";
                        it = pids_.erase(it);
                    } else {
                        ++it;
                    }
                }
                while (static_cast<int>(pids_.size()) < count_) {
                    const pid_t pid = start();
                    // A failed fork gives -1. The missing workers are tried again on the next
                    // pass.
                    if (pid <= 0) break;
                    pids_.push_back(pid);
                }
            }
            // The sleep is outside the lock, and it also limits a worker that dies at once to
            // about four restarts a second.
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    }

    // Call this once keepRunning has returned, or it would start replacements. All workers are
    // signalled before any is waited for, and they share one deadline, so many slow workers still
    // take about three seconds together and not three each.
    void stopAll() {
        std::lock_guard lock(mutex_);
        for (const pid_t pid : pids_) kill(pid, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        for (const pid_t pid : pids_) {
            int status = 0;
            while (waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // A worker in the middle of a replay is stopped where it is: its run goes back to the queue.
            if (waitpid(pid, &status, WNOHANG) == 0) {
                // Reached only by a worker that outlived the deadline: if the loop above had
                // reaped it, the second waitpid would give -1, not 0. SIGKILL cannot be caught, so
                // the blocking wait ends.
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
            }
        }
        pids_.clear();
    }

private:
    // Returns in the parent only, with the child's pid or -1. The child either becomes a worker or
    // exits.
    pid_t start() {
        const pid_t pid = fork();
        if (pid != 0) return pid;
        // The signal mask survives fork and exec, and main blocks SIGTERM and SIGINT. Without this
        // reset a worker would never see the SIGTERM from stopAll.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        std::vector<char*> argv;
        for (std::string& a : args_) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        // Reached only if execv fails. _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }

    std::vector<std::string> args_;
    int count_;
    std::mutex mutex_;
    // Workers started and not yet reaped, guarded by mutex_. A pid cannot be reused before it is
    // reaped, so signalling these is sure to reach our own children.
    std::vector<pid_t> pids_;
};

}  // namespace

int main(int argc, char** argv) {
    const Arguments a = parse(argc, argv);
    if (!a.error.empty()) return usage(a.error);
    if (a.values.count("help")) return usage("") == 2 ? 0 : 0;
    if (a.values.count("version")) {
        std::cout << "moonward-scores " << mw::gameVersion() << '\n';
        return 0;
    }
    const std::string command = a.command.empty() ? "serve" : a.command;
    if (command != "serve" && command != "worker") return usage("unknown command '" + command + "'");
    std::string db = a.values.count("db") ? a.values.at("db") : "";
    // Only a worker falls back to the environment, and a --db on its command line wins.
    if (db.empty() && command == "worker" && std::getenv(kDbVariable)) db = std::getenv(kDbVariable);
    if (db.empty()) return usage("--db FILE or --db postgresql://... is needed");

    std::string error;
    WorkerOptions worker;
    worker.db = db;
    const auto lease = number(a, "lease", 900, 1, 86400, error);
    const auto cpu = number(a, "replay-cpu", 300, 1, 86400, error);
    const auto memory = number(a, "replay-memory", 1024, 64, 65536, error);
    if (!lease || !cpu || !memory) return usage(error);
    worker.leaseSeconds = static_cast<std::int64_t>(*lease);
    worker.limits.cpuSeconds = static_cast<int>(*cpu);
    // Wall time is twice the CPU time: the default 300 gives 600 seconds, within the default lease
    // of 900.
    worker.limits.wallSeconds = static_cast<int>(*cpu) * 2;
    worker.limits.memoryMiB = static_cast<int>(*memory);

    if (command == "worker") {
        if (a.values.count("port") || a.values.count("workers")) return usage("a worker serves no port");
        struct sigaction stop {};
        stop.sa_handler = onStop;
        sigaction(SIGTERM, &stop, nullptr);
        sigaction(SIGINT, &stop, nullptr);
        return runWorker(worker, stopWorker);
    }

    ServerOptions server;
    server.db = db;
    if (a.values.count("bind")) server.bind = a.values.at("bind");
    if (a.values.count("trust-proxy")) server.trustedProxies = a.values.at("trust-proxy");
    if (a.values.count("cors-origin")) server.corsOrigins = a.values.at("cors-origin");
    const auto port = number(a, "port", 8390, 0, 65535, error);
    const auto workers = number(a, "workers", 2, 0, 256, error);
    const auto submits = number(a, "submits-per-minute", 12, 1, 1e6, error);
    const auto requests = number(a, "requests-per-minute", 600, 1, 1e7, error);
    if (!port || !workers || !submits || !requests) return usage(error);
    server.port = static_cast<int>(*port);
    server.submitsPerMinute = *submits;
    // Bursts follow from the rates and never drop below 1. The defaults of 12 submits and 600
    // requests a minute give a submit burst of 6, an address rate of 60 with burst 24, and a
    // request burst of 120.
    server.submitBurst = std::max(1.0, *submits / 2);
    server.addressSubmitsPerMinute = std::max(*submits, 60.0);
    server.addressSubmitBurst = std::max(1.0, *submits * 2);
    server.requestsPerMinute = *requests;
    server.requestBurst = std::max(1.0, *requests / 5);

    // SIGTERM and SIGINT are taken by one thread, which stops the board and its workers.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    // Must come before any thread starts, since threads inherit the mask. An unblocked thread
    // could take the signal and end the process before the workers are stopped.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::vector<std::string> workerArgs = {"moonward-scores", "worker",
                                           "--lease",         std::to_string(worker.leaseSeconds),
                                           "--replay-cpu",    std::to_string(worker.limits.cpuSeconds),
                                           "--replay-memory", std::to_string(worker.limits.memoryMiB)};
    // Set before the fleet thread exists, so each forked worker inherits it.
    setenv(kDbVariable, db.c_str(), 1);
    WorkerFleet fleet(workerArgs, static_cast<int>(*workers));
    std::atomic<bool> stopping{false};
    ScoreServer board(server);
    std::thread fleetThread([&] { fleet.keepRunning(stopping); });
    std::thread signalThread([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        stopping = true;
        board.stop();
    });
    const int code = board.run();
    stopping = true;
    // The signal is blocked, so it stays pending until sigwait takes it and does not end the
    // process. Without it the join below would wait forever.
    if (code != 0) {
        // The board never listened: wake the signal thread so it can end.
        kill(getpid(), SIGTERM);
    }
    signalThread.join();
    // The fleet thread has to end before stopAll, so that no worker is started after the list is
    // emptied.
    fleetThread.join();
    fleet.stopAll();
    return code;
}

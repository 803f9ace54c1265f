/*
 * Serves the score board over HTTP. run() opens the database, sets up the handlers and routes,
 * binds the port and then blocks until stop(). A request first passes the pre-routing handler,
 * which deals with origins, preflights and the limit per address, and then reaches a method of
 * State. Those methods share one database connection, so each holds dbMutex around its calls to
 * the store. A submitted run is only checked and queued here; clients ask for its status later.
 */
#include "scores/server.h"

#include <httplib.h>

#include <chrono>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>

#include "replay/replay.h"
#include "scores/board_store.h"
#include "scores/database.h"
#include "scores/rate_limit.h"
#include "scores/replay_check.h"
#include "scores/secrets.h"
#include "scores/submission.h"

namespace mw::scores {

namespace {

// Wall-clock seconds with fractions. The rate limiters use them as they are; the store gets them
// cut to whole seconds.
double nowSeconds() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Items are kept exactly as written, blanks included: "a, b" gives "a" and " b". The origins are
// compared whole with the request's header, so the option has to be written without blanks.
std::set<std::string> listOf(const std::string& text) {
    std::set<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) out.insert(item);
    return out;
}

// player() cuts off the last character of this text to add a field, so it must go on ending in the
// closing brace.
std::string entryJson(const BoardEntry& e) {
    std::ostringstream o;
    o << "{\"rank\":" << e.rank << ",\"player\":" << jsonString(e.playerId)
      << ",\"name\":" << jsonString(e.name) << ",\"score\":" << e.score << ",\"level\":" << e.level
      << ",\"at\":" << e.at << ",\"verified\":" << (e.freshStart ? "true" : "false") << '}';
    return o.str();
}

std::string entriesJson(const std::vector<BoardEntry>& entries) {
    std::string out = "[";
    for (size_t i = 0; i < entries.size(); ++i) {
        if (i) out += ',';
        out += entryJson(entries[i]);
    }
    return out + "]";
}

// A query number within bounds; `fallback` when it is missing or not a number.
std::int64_t queryNumber(const httplib::Request& req, const char* key, std::int64_t fallback,
                         std::int64_t low, std::int64_t high) {
    if (!req.has_param(key)) return fallback;
    try {
        size_t used = 0;
        const std::string text = req.get_param_value(key);
        const long long v = std::stoll(text, &used);
        // The whole text has to be a number. For limit, with a fallback of 10 and bounds of 1 and
        // 100, "5x" gives 10, "500" gives 100 and "-3" gives 1. A number too long for stoll throws
        // and gives 10 as well.
        if (used != text.size()) return fallback;
        return std::clamp<std::int64_t>(v, low, high);
    } catch (...) {
        return fallback;
    }
}

}  // namespace

struct ScoreServer::State {
    // Has to stay ahead of the limiters: members are built in the order they are declared, and the
    // limiters read their rates from here, because the constructor's argument has been moved away
    // by then.
    ServerOptions options;
    httplib::Server http;
    // Guards db and store once the server runs, since httplib answers requests on several threads.
    // The limiters have a mutex of their own.
    std::mutex dbMutex;
    std::unique_ptr<Database> db;
    // Works on the database above and is declared after it, so it is destroyed first.
    std::unique_ptr<BoardStore> store;
    std::set<std::string> origins;
    RateLimiter perAddress, perPlayer, submitsPerAddress;

    explicit State(ServerOptions o)
        : options(std::move(o)),
          perAddress(options.requestsPerMinute, options.requestBurst),
          perPlayer(options.submitsPerMinute, options.submitBurst),
          submitsPerAddress(options.addressSubmitsPerMinute, options.addressSubmitBurst) {
        origins = listOf(options.corsOrigins);
    }

    std::string addressOf(const httplib::Request& req) const {
        return clientAddress(req.remote_addr, req.get_header_value("X-Forwarded-For"),
                             options.trustedProxies);
    }

    static void answer(httplib::Response& res, int status, const std::string& json) {
        res.status = status;
        res.set_content(json, "application/json");
    }
    static void refuse(httplib::Response& res, int status, const std::string& why) {
        answer(res, status, "{\"error\":" + jsonString(why) + "}");
    }

    // The checks run from cheap to costly: the address limit, the form of the body, the replay's
    // head, and only then the database. The first that fails answers the request, and nothing is
    // queued.
    void submit(const httplib::Request& req, httplib::Response& res) {
        const std::string address = addressOf(req);
        if (!submitsPerAddress.allow(address, nowSeconds())) {
            res.set_header("Retry-After", "60");
            return refuse(res, 429, "too many runs from this address: try again in a minute");
        }
        const SubmissionParse parsed = parseSubmission(req.body);
        if (!parsed.submission) return refuse(res, 400, parsed.error);
        const Submission& s = *parsed.submission;
        // Decoding needs no database, so it is done before the lock and does not hold up other
        // requests. Played only says that the head could be read; the run itself is not played
        // here.
        const ReplayVerdict head = checkReplayHead(s.replay);
        if (head.outcome == ReplayVerdict::Outcome::OtherVersion)
            return refuse(res, 422, head.reason + "; this board plays Moonward " + gameVersion());
        if (head.outcome != ReplayVerdict::Outcome::Played) return refuse(res, 422, head.reason);
        std::int64_t run = 0;
        {
            // The secret check, the player's limit and the queuing happen under one lock, so no
            // other request of this process comes between them. It is released before the answer
            // is written.
            std::lock_guard lock(dbMutex);
            const auto now = static_cast<std::int64_t>(nowSeconds());
            if (store->authenticate(s.playerId, secretHash(s.secret), s.name, now) ==
                BoardStore::Auth::WrongSecret)
                return refuse(res, 403, "this player id belongs to someone else");
            // Counted once the secret is known good, so nobody can use up another player's runs.
            if (!perPlayer.allow(s.playerId, nowSeconds())) {
                res.set_header("Retry-After", "60");
                return refuse(res, 429, "too many runs from this player: try again in a minute");
            }
            // The claimed score is only stored with the run; runStatus() reports it beside the
            // board's own score.
            run = store->enqueue(s.playerId, head.version, s.claimedScore, base64Encode(s.replay), now);
        }
        // 202 because the run is accepted but not yet judged. The number is what the client puts
        // into /v1/runs/ to learn how it ended.
        answer(res, 202, "{\"run\":" + std::to_string(run) + ",\"status\":\"queued\"}");
    }

    void runStatus(const httplib::Request& req, httplib::Response& res) {
        std::int64_t id = 0;
        try {
            id = std::stoll(req.matches[1]);
        } catch (...) {
            return refuse(res, 404, "no such run");
        }
        std::optional<RunStatus> s;
        {
            std::lock_guard lock(dbMutex);
            s = store->run(id);
        }
        if (!s) return refuse(res, 404, "no such run");
        std::ostringstream o;
        o << "{\"run\":" << s->id << ",\"player\":" << jsonString(s->playerId)
          << ",\"status\":" << jsonString(s->status)
          << ",\"score\":" << (s->score ? std::to_string(*s->score) : "null")
          << ",\"claimed_score\":" << s->claimedScore
          << ",\"claim_mismatch\":" << (s->claimMismatch ? "true" : "false")
          << ",\"reason\":" << jsonString(s->reason) << ",\"verified\":" << (s->verified ? "true" : "false")
          << ",\"chain_restart\":" << (s->chainRestart ? "true" : "false") << '}';
        answer(res, 200, o.str());
    }

    void board(const httplib::Request& req, httplib::Response& res) {
        const std::string which = req.has_param("board") ? req.get_param_value("board") : "verified";
        // Any other name is refused, so a mistyped one does not quietly show the verified board.
        if (which != "verified" && which != "unverified")
            return refuse(res, 400, "board is verified or unverified");
        const bool fresh = which == "verified";
        const std::int64_t limit = queryNumber(req, "limit", 10, 1, 100);
        const std::int64_t offset = queryNumber(req, "offset", 0, 0, 1000000000);
        std::vector<BoardEntry> entries;
        std::int64_t total = 0;
        {
            std::lock_guard lock(dbMutex);
            // The page and the total are read under the same lock, so another request of this
            // process cannot change the board between them.
            entries = store->top(fresh, limit, offset);
            total = store->players(fresh);
        }
        answer(res, 200,
               "{\"board\":" + jsonString(which) + ",\"total\":" + std::to_string(total) +
                   ",\"offset\":" + std::to_string(offset) + ",\"entries\":" + entriesJson(entries) + "}");
    }

    void around(const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.matches[1];
        // The route lets through 1 to 64 hex digits; whether they form a player id is decided
        // here.
        if (!validPlayerId(id)) return refuse(res, 404, "no such player");
        const std::int64_t span = queryNumber(req, "span", 5, 0, 50);
        std::vector<BoardEntry> entries;
        {
            std::lock_guard lock(dbMutex);
            entries = store->around(id, span);
        }
        answer(res, 200, "{\"player\":" + jsonString(id) + ",\"entries\":" + entriesJson(entries) + "}");
    }

    void player(const httplib::Request& req, httplib::Response& res) {
        const std::string id = req.matches[1];
        std::optional<BoardEntry> e, apart;
        // An id of the wrong form leaves `e` empty and gets the same 404 as an unknown player,
        // without asking the database.
        if (validPlayerId(id)) {
            std::lock_guard lock(dbMutex);
            e = store->player(id);
            apart = store->lineApart(id);
        }
        if (!e) return refuse(res, 404, "no such player");
        // Rank 0 stands for a player who is known but has no place on the board. The answer then
        // gives null for rank and score and leaves out the other fields of an entry.
        std::string json = e->rank == 0
                               ? "{\"player\":" + jsonString(id) + ",\"name\":" + jsonString(e->name) +
                                     ",\"rank\":null,\"score\":null}"
                               : entryJson(*e);
        // A chain that broke goes on on a line of the board apart: the player's best there too.
        json.pop_back();
        // Both forms above end in a brace, which has just been taken off: {"rank":null} would
        // become {"rank":null,"apart":null}.
        answer(res, 200, json + ",\"apart\":" + (apart ? entryJson(*apart) : std::string("null")) + "}");
    }
};

ScoreServer::ScoreServer(ServerOptions options) : state_(std::make_unique<State>(std::move(options))) {}
// Defined here because the unique_ptr can only delete State where the type is complete.
ScoreServer::~ScoreServer() = default;

// Ends the wait in run(), which then returns.
void ScoreServer::stop() {
    state_->http.stop();
}

// Returns 1 when the database cannot be made ready or the port cannot be bound, and 0 after the
// server has listened and been stopped.
int ScoreServer::run() {
    State& s = *state_;
    try {
        s.db = openDatabase(s.options.db);
        s.store = std::make_unique<BoardStore>(*s.db);
        // Comes before the queue is touched, so the next call finds the tables in their current
        // form.
        s.store->migrate();
        if (const auto dropped =
                s.store->dropOtherVersions(gameVersion(), static_cast<std::int64_t>(nowSeconds())))
            std::cerr << "moonward-scores: " << dropped << " queued runs of other versions dropped\n";
    } catch (const std::exception& e) {
        std::cerr << "moonward-scores: " << e.what() << '\n';
        return 1;
    }
    httplib::Server& http = s.http;
    // httplib refuses a larger body with 413, and the error handler below supplies the words for
    // it.
    http.set_payload_max_length(kMaxSubmissionBytes);
    http.set_read_timeout(30, 0);
    http.set_pre_routing_handler([&s](const httplib::Request& req, httplib::Response& res) {
        const std::string origin = req.get_header_value("Origin");
        // Only a listed origin is sent back, and it is named itself, not as "*". Vary keeps a
        // cache from giving one origin's answer to another.
        if (!origin.empty() && s.origins.count(origin)) {
            res.set_header("Access-Control-Allow-Origin", origin);
            res.set_header("Vary", "Origin");
        }
        // Preflights are answered before the limiter, so a browser's extra request takes nothing
        // from the address's allowance. The origin headers are already set by then, as the browser
        // needs them on this answer too.
        if (req.method == "OPTIONS") {
            res.set_header("Access-Control-Allow-Methods", "GET, POST");
            res.set_header("Access-Control-Allow-Headers", "Content-Type");
            res.set_header("Access-Control-Max-Age", "600");
            res.status = 204;
            return httplib::Server::HandlerResponse::Handled;
        }
        if (!s.perAddress.allow(s.addressOf(req), nowSeconds())) {
            res.set_header("Retry-After", "60");
            State::refuse(res, 429, "too many requests from this address: try again in a minute");
            // Handled ends the request here, so no route runs.
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // One line a request: never the body, which carries the player's secret.
    http.set_logger([&s](const httplib::Request& req, const httplib::Response& res) {
        std::cerr << "moonward-scores: " << s.addressOf(req) << ' ' << req.method << ' ' << req.path << ' '
                  << res.status << '\n';
    });
    // The store and the database report failure by throwing, and this is where that ends. The
    // details go to the log, and the client gets only a general sentence.
    http.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
        try {
            if (e) std::rethrow_exception(e);
        } catch (const std::exception& x) {
            std::cerr << "moonward-scores: " << x.what() << '\n';
        } catch (...) {
        }
        State::refuse(res, 500, "the board could not answer");
    });
    http.Post("/v1/runs", [&s](const httplib::Request& q, httplib::Response& r) { s.submit(q, r); });
    // At most 18 digits, so each number that matches fits a 64-bit integer.
    http.Get(R"(/v1/runs/(\d{1,18}))",
             [&s](const httplib::Request& q, httplib::Response& r) { s.runStatus(q, r); });
    http.Get("/v1/board", [&s](const httplib::Request& q, httplib::Response& r) { s.board(q, r); });
    http.Get(R"(/v1/board/around/([0-9a-f]{1,64}))",
             [&s](const httplib::Request& q, httplib::Response& r) { s.around(q, r); });
    http.Get(R"(/v1/players/([0-9a-f]{1,64}))",
             [&s](const httplib::Request& q, httplib::Response& r) { s.player(q, r); });
    http.Get("/v1/health", [](const httplib::Request&, httplib::Response& r) {
        State::answer(r, 200, std::string("{\"ok\":true,\"version\":") + jsonString(gameVersion()) + "}");
    });
    http.set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // httplib calls this for every error status, those set by refuse() included. Filling only
        // empty bodies keeps the more exact reasons given there.
        if (res.body.empty()) {
            const char* why =
                res.status == 413 ? "the request is larger than a replay may be" : "no such call";
            State::refuse(res, res.status, why);
        }
    });
    int port = s.options.port;
    // With port 0 the system picks a free port, which is already bound after this call. That is
    // why the check below binds only a port that was asked for.
    if (port == 0) port = http.bind_to_any_port(s.options.bind);
    if (port <= 0 || (s.options.port != 0 && !http.bind_to_port(s.options.bind, port))) {
        std::cerr << "moonward-scores: cannot listen on " << s.options.bind << ':' << s.options.port << '\n';
        return 1;
    }
    std::cerr << "moonward-scores: board on http://" << s.options.bind << ':' << port << " (Moonward "
              << gameVersion() << ")" << std::endl;
    // Binding and listening are separate steps, so the line above can name the real port before
    // this call blocks.
    return http.listen_after_bind() ? 0 : 1;
}

}  // namespace mw::scores

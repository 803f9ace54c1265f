#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace mw::scores {

struct ServerOptions {
    std::string db;
    std::string bind = "127.0.0.1";
    int port = 8390;
    std::string trustedProxies;  // addresses split by commas whose forwarded-for header is believed
    std::string corsOrigins;     // the page origins allowed to call from a browser, split by commas
    double submitsPerMinute = 12, submitBurst = 6;       // per player
    double requestsPerMinute = 600, requestBurst = 120;  // per address, every call
    double addressSubmitsPerMinute = 60, addressSubmitBurst = 20;
};

// The HTTP board: answers until `stop()` is called from another thread. Returns the exit code.
class ScoreServer {
public:
    explicit ScoreServer(ServerOptions options);
    ~ScoreServer();
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;
    int run();
    void stop();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace mw::scores

/*
 * Limits how often a key may ask, and works out which address a request counts against. allow()
 * keeps one token bucket per key under a mutex and refills it from the time passed since the key's
 * last call, so no timer is needed.
 */
#include "scores/rate_limit.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <vector>

namespace mw::scores {

bool RateLimiter::allow(const std::string& key, double now) {
    std::lock_guard lock(mutex_);
    if (buckets_.size() > 100000) {
        // Keys whose buckets are full again say nothing: forgetting them keeps the map small.
        for (auto it = buckets_.begin(); it != buckets_.end();)
            it = now - it->second.at > burst_ / perSecond_ ? buckets_.erase(it) : std::next(it);
    }
    // A new key starts with a full bucket; a known one keeps its own.
    auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
    Bucket& b = it->second;
    // At 60 a minute, an empty bucket holds 0.5 half a second later and refuses; after another
    // half second it holds 1 and allows. The time moves on at a refusal too, or the first half
    // second would count twice.
    b.tokens = std::min(burst_, b.tokens + (now - b.at) * perSecond_);
    b.at = now;
    if (b.tokens < 1) return false;
    b.tokens -= 1;
    return true;
}

namespace {
std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}
std::set<std::string> split(const std::string& list) {
    std::set<std::string> out;
    std::stringstream in(list);
    std::string item;
    while (std::getline(in, item, ','))
        if (!trim(item).empty()) out.insert(trim(item));
    return out;
}
}  // namespace

std::string clientAddress(const std::string& peer, const std::string& forwardedFor,
                          const std::string& trusted) {
    const std::set<std::string> proxies = split(trusted);
    if (!proxies.count(peer) || forwardedFor.empty()) return peer;
    std::vector<std::string> hops;
    std::stringstream in(forwardedFor);
    std::string item;
    while (std::getline(in, item, ',')) hops.push_back(trim(item));
    // Read from the right, where each proxy adds the address it saw. With P and Q trusted and P
    // the peer, "X, C, Q" gives C; X is only what C sent.
    for (auto it = hops.rbegin(); it != hops.rend(); ++it)
        if (!it->empty() && !proxies.count(*it)) return *it;
    return peer;
}

}  // namespace mw::scores

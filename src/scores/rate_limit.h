#pragma once
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace mw::scores {

// A bucket of `burst` requests per key that fills again at `perMinute` a minute: a key that
// asks faster is refused until its bucket has room.
class RateLimiter {
public:
    RateLimiter(double perMinute, double burst) : perSecond_(perMinute / 60.0), burst_(burst) {}
    bool allow(const std::string& key, double nowSeconds);

private:
    struct Bucket {
        double tokens = 0;
        double at = 0;
    };
    std::mutex mutex_;
    std::map<std::string, Bucket> buckets_;
    double perSecond_, burst_;
};

// The address a request comes from. Behind a proxy the service is told of (`trusted`, a list of
// addresses split by commas), the forwarded-for header names it: its last address that is not
// one of those proxies. From anyone else, that header is not believed.
std::string clientAddress(const std::string& peer, const std::string& forwardedFor,
                          const std::string& trusted);

}  // namespace mw::scores

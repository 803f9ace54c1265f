/*
 * Stores keys sorted by time with no duplicates, which lets evaluation find its segment by binary
 * search and divide by the segment's length.
 */
#include "platform/ui/curve.h"

#include <algorithm>
#include <cmath>

namespace mw {

Curve::Curve(std::vector<Key> keys) {
    keys_.reserve(keys.size());
    // Adding one by one sorts unordered input; of two keys at the same time, the later one wins.
    for (const Key& k : keys) addKey(k);
}

void Curve::addKey(Key key) {
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Key& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        keys_.insert(it, key);
    }
}

float Curve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The first key later than `time`; the segment runs from the one before it.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    // The end checks above leave `time` strictly between the first and last keys, so both
    // neighbours exist.
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so `dt` rescales them to the 0..1 range of `s`. For
    // easeInOut(0, 0, 1, 1) at 0.25, only h01 counts: -0.03125 + 0.1875 = 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return Curve({Key{t0, v0, slope, slope}, Key{t1, v1, slope, slope}});
}

Curve Curve::easeInOut(float t0, float v0, float t1, float v1) {
    return Curve({Key{t0, v0, 0, 0}, Key{t1, v1, 0, 0}});
}

}  // namespace mw

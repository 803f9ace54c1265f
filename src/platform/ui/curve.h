#pragma once
#include <vector>

namespace mw {

// A keyframed easing curve: between two keys the value follows a cubic Hermite segment shaped
// by the left key's out-tangent and the right key's in-tangent (slopes, value per unit of time).
// Before the first key and after the last one the curve holds the end values.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    // Keys stay sorted by time; a key at the time of an existing one replaces it.
    void addKey(Key key);
    void addKey(float time, float value, float inTangent = 0, float outTangent = 0) {
        addKey(Key{time, value, inTangent, outTangent});
    }
    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

    // An empty curve gives 0; a time that is not a number gives the first key's value.
    float evaluate(float time) const;

    // A straight line from (t0, v0) to (t1, v1).
    static Curve linear(float t0, float v0, float t1, float v1);
    // Flat at both ends, so the motion starts and lands softly.
    static Curve easeInOut(float t0, float v0, float t1, float v1);
    static Curve constant(float value) { return Curve({Key{0, value, 0, 0}}); }

private:
    std::vector<Key> keys_;
};

}  // namespace mw

/*
 * Builds a byte vector through chained calls that append to the end and return the same builder.
 * The record helpers are made from the number and string ones, and nothing checks order or values,
 * so broken streams can be built too.
 */
#pragma once
#include <bit>
#include <cstdint>
#include <string_view>
#include <vector>

// Assembles object streams byte by byte, for tests that need encodings our writer never makes.
namespace mw::test {

class NrbfBuilder {
public:
    NrbfBuilder& u8(uint8_t b) {
        bytes_.push_back(b);
        return *this;
    }
    NrbfBuilder& i32(int32_t v) {
        // Low byte first, whatever the host's byte order: -2 gives fe ff ff ff.
        for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    NrbfBuilder& i64(int64_t v) {
        for (int i = 0; i < 8; ++i) u8(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
        return *this;
    }
    NrbfBuilder& f64(double v) { return i64(std::bit_cast<int64_t>(v)); }
    // A length-prefixed string.
    NrbfBuilder& str(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        // Seven bits a byte, low group first, top bit set while more follow: 300 gives ac 02. An
        // empty string still gets its one zero byte.
        do {
            uint8_t b = n & 0x7f;
            n >>= 7;
            u8(n ? (b | 0x80) : b);
        } while (n);
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        return *this;
    }
    NrbfBuilder& raw(const std::vector<uint8_t>& more) {
        bytes_.insert(bytes_.end(), more.begin(), more.end());
        return *this;
    }
    // The last two numbers are the format version, 1.0.
    NrbfBuilder& header(int32_t rootId = 1) { return u8(0).i32(rootId).i32(-1).i32(1).i32(0); }
    NrbfBuilder& library(int32_t id, std::string_view name) { return u8(12).i32(id).str(name); }
    NrbfBuilder& end() { return u8(11); }

    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace mw::test

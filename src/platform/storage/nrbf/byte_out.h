#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/storage/nrbf/types.h"

namespace mw::nrbf {

// What a stream is made of, appended to a buffer the caller keeps: bytes, little-endian numbers,
// record kinds and strings behind their 7-bit length prefix. The object-graph writer and the
// progress file's own writer both put their records together with it.
class ByteOut {
public:
    explicit ByteOut(std::vector<uint8_t>& out) : out_(out) {}

    void u8(uint8_t b) { out_.push_back(b); }
    void record(RecordType t) { u8(static_cast<uint8_t>(t)); }
    void raw(uint64_t bits, int width) {
        for (int i = 0; i < width; ++i) u8(static_cast<uint8_t>(bits >> (8 * i)));
    }
    void i32(int32_t v) { raw(static_cast<uint32_t>(v), 4); }
    void length(std::size_t size) {
        auto n = static_cast<uint32_t>(size);
        do {
            const uint8_t b = n & 0x7f;
            n >>= 7;
            u8(n ? (b | 0x80) : b);
        } while (n);
    }
    void chars(std::string_view s) { out_.insert(out_.end(), s.begin(), s.end()); }
    void string(std::string_view s) {
        length(s.size());
        chars(s);
    }

private:
    std::vector<uint8_t>& out_;
};

}  // namespace mw::nrbf

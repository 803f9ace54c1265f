/*
 * Turns a sprite's RGBA bytes into a complete PNG in memory: the rows are compressed with zlib,
 * then wrapped in chunks behind the PNG signature. An empty result means that the sprite lacks
 * pixels or that compression failed.
 */
#include "png_encoding.h"

#include <zlib.h>

#include <array>

namespace mw {
namespace {

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// A chunk: its length, its type, its data, and a CRC-32 of the type and the data.
void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
    putBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out.size();
    // The array's fifth character is the terminating zero, which is not part of a chunk type.
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
    putBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> encodePng(const Sprite& sprite) {
    // Negative sizes become 0 before the conversion, which would otherwise turn them into huge
    // unsigned numbers.
    const std::size_t w = sprite.width > 0 ? static_cast<std::size_t>(sprite.width) : 0;
    const std::size_t h = sprite.height > 0 ? static_cast<std::size_t>(sprite.height) : 0;
    if (w == 0 || h == 0 || sprite.rgba.size() < w * h * 4) return {};

    // Every row starts with its filter byte: 0, the row as it is.
    std::vector<std::uint8_t> rows;
    // A 3 x 2 picture takes 2 x (3 x 4 + 1) = 26 bytes.
    rows.reserve(h * (w * 4 + 1));
    for (std::size_t y = 0; y < h; ++y) {
        rows.push_back(0);
        const auto begin = sprite.rgba.begin() + static_cast<std::ptrdiff_t>(y * w * 4);
        rows.insert(rows.end(), begin, begin + static_cast<std::ptrdiff_t>(w * 4));
    }
    // packedSize goes in as the room available, the worst case for this input, and comes back as
    // the bytes used, to which the buffer is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<std::uint8_t> header;
    putBigEndian(header, static_cast<std::uint32_t>(w));
    putBigEndian(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The format wants the header chunk first and the empty end chunk last.
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace mw

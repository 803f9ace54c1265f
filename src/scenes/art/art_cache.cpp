#include "scenes/art/art_cache.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace mw::art_cache {
namespace {

constexpr char kMagic[8] = {'M', 'W', 'A', 'R', 'T', 'B', 'K', '1'};

// A checksum that reads eight bytes at a time, fast enough to check a whole book in a few
// milliseconds; it guards against a damaged or cut file, not against a forger (the file is the
// player's own, and everything in it is bounded anyway).
std::uint64_t checksum(std::span<const std::uint8_t> bytes) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    std::uint64_t tail = 0;
    for (std::size_t k = 0; i + k < bytes.size(); ++k) tail |= std::uint64_t{bytes[i + k]} << (8 * k);
    h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 32);
}

void append(std::vector<std::uint8_t>& out, const void* data, std::size_t n) {
    if (n == 0) return;
    const std::size_t at = out.size();
    out.resize(at + n);
    std::memcpy(out.data() + at, data, n);
}

void put(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Reads little-endian fields off the front of the bytes, refusing to go past their end.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool take(std::uint64_t& v, int n) {
        if (left() < static_cast<std::size_t>(n)) return false;
        v = 0;
        for (int i = 0; i < n; ++i) v |= std::uint64_t{bytes_[at_ + static_cast<std::size_t>(i)]} << (8 * i);
        at_ += static_cast<std::size_t>(n);
        return true;
    }
    bool take(std::span<const std::uint8_t>& out, std::size_t n) {
        if (left() < n) return false;
        out = bytes_.subspan(at_, n);
        at_ += n;
        return true;
    }
    std::size_t left() const { return bytes_.size() - at_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

Decoded refuse(std::string why) {
    Decoded d;
    d.error = std::move(why);
    return d;
}

}  // namespace

std::vector<std::uint8_t> encode(const std::string& key, const std::vector<SpriteRef>& pictures) {
    std::size_t total = sizeof kMagic + 4 + key.size() + 4 + 8;
    for (const SpriteRef& p : pictures) total += 2 + kMaxNameBytes + 13 + (p ? p->rgba.size() : 0);
    std::vector<std::uint8_t> out;
    out.reserve(total);
    append(out, kMagic, sizeof kMagic);
    put(out, key.size(), 4);
    append(out, key.data(), key.size());
    put(out, pictures.size(), 4);
    for (const SpriteRef& p : pictures) {
        const Sprite empty;
        const Sprite& s = p ? *p : empty;
        const std::size_t name = std::min(s.name.size(), kMaxNameBytes);
        put(out, name, 2);
        append(out, s.name.data(), name);
        put(out, static_cast<std::uint32_t>(s.width), 4);
        put(out, static_cast<std::uint32_t>(s.height), 4);
        std::uint32_t scaleBits;
        std::memcpy(&scaleBits, &s.scale, 4);
        put(out, scaleBits, 4);
        put(out, s.edgesFilled ? 1 : 0, 1);
        append(out, s.rgba.data(), s.rgba.size());
    }
    put(out, checksum(out), 8);
    return out;
}

Decoded decode(std::span<const std::uint8_t> bytes, const std::string& key) {
    if (bytes.size() > kMaxFileBytes) return refuse("larger than any kept book");
    if (bytes.size() < sizeof kMagic + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return refuse("not a kept art book");
    const auto body = bytes.first(bytes.size() - 8);
    std::uint64_t sealed = 0;
    for (int i = 0; i < 8; ++i)
        sealed |= std::uint64_t{bytes[body.size() + static_cast<std::size_t>(i)]} << (8 * i);
    if (checksum(body) != sealed) return refuse("damaged or cut short (its checksum does not match)");

    Reader in(body.subspan(sizeof kMagic));
    std::uint64_t keyLength = 0, count = 0;
    std::span<const std::uint8_t> keyBytes;
    if (!in.take(keyLength, 4) || keyLength > kMaxKeyBytes || !in.take(keyBytes, keyLength))
        return refuse("its key is unreadable");
    if (std::string(keyBytes.begin(), keyBytes.end()) != key)
        return refuse("drawn by another build or for another scale");
    if (!in.take(count, 4) || count > kMaxPictures) return refuse("its number of pictures is out of bounds");
    Decoded d;
    d.pictures.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t nameLength = 0, w = 0, h = 0, scaleBits = 0, flags = 0;
        std::span<const std::uint8_t> name, pixels;
        if (!in.take(nameLength, 2) || nameLength > kMaxNameBytes || !in.take(name, nameLength) ||
            !in.take(w, 4) || !in.take(h, 4) || !in.take(scaleBits, 4) || !in.take(flags, 1))
            return refuse("picture " + std::to_string(i) + " is cut short");
        if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || flags > 1)
            return refuse("picture " + std::to_string(i) + " has an impossible size");
        float scale;
        const auto bits = static_cast<std::uint32_t>(scaleBits);
        std::memcpy(&scale, &bits, 4);
        if (!std::isfinite(scale) || scale < 1.f / 64 || scale > 8.f)
            return refuse("picture " + std::to_string(i) + " has an impossible scale");
        if (!in.take(pixels, static_cast<std::size_t>(w * h * 4)))
            return refuse("picture " + std::to_string(i) + " is cut short");
        auto s = std::make_shared<Sprite>();
        s->name.assign(name.begin(), name.end());
        s->width = static_cast<int>(w);
        s->height = static_cast<int>(h);
        s->scale = scale;
        s->edgesFilled = flags == 1;
        s->rgba.assign(pixels.begin(), pixels.end());
        d.pictures.push_back(std::move(s));
    }
    if (in.left() != 0) return refuse("has bytes after its last picture");
    return d;
}

}  // namespace mw::art_cache

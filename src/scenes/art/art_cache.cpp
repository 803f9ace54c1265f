/*
 * Turns a list of sprites into one run of bytes and back, so that art drawn once can be loaded at
 * a later start. Writing lays down a magic, the key, a count and then the pictures in list order,
 * with a seal at the end. Reading goes through parse whether the bytes come from memory or from a
 * file, and takes the same fields in the same order and widths, so a change on one side needs the
 * matching change on the other. A failed read gives back a reason and no pictures.
 */
#include "scenes/art/art_cache.h"

#include <cmath>
#include <cstring>
#include <memory>

#include "platform/storage/sealed_file.h"

namespace mw::art_cache {
namespace {

constexpr char kMagic[8] = {'M', 'W', 'A', 'R', 'T', 'B', 'K', '1'};

using sealed_file::Reader;
using sealed_file::Source;

// Success is judged by the error being empty, so `why` must hold some text. Pictures already read
// into parse's own result are dropped when it returns through here.
Decoded refuse(std::string why) {
    Decoded d;
    d.error = std::move(why);
    return d;
}

// Nothing read is used before the seal at the end is found to match: a refused book gives no
// pictures. Every size is checked before anything is made for it.
Decoded parse(Source& source, std::uint64_t size, const std::string& key) {
    if (size > kMaxFileBytes) return refuse("larger than any kept book");
    char magic[sizeof kMagic];
    if (size < sizeof kMagic + 8) return refuse("not a kept art book");
    Reader in(source, size);
    if (!in.take(reinterpret_cast<std::uint8_t*>(magic), sizeof magic) ||
        std::memcmp(magic, kMagic, sizeof kMagic) != 0)
        return refuse("not a kept art book");
    std::uint64_t keyLength = 0, count = 0;
    std::string keyRead;
    if (!in.take(keyLength, 4) || keyLength > kMaxKeyBytes) return refuse("its key is unreadable");
    keyRead.resize(keyLength);
    if (!in.take(reinterpret_cast<std::uint8_t*>(keyRead.data()), keyLength))
        return refuse("its key is unreadable");
    // Compared before the pictures are read, so a book under another key costs a few small reads
    // and no pixel memory.
    if (keyRead != key) return refuse("drawn by another build or for another scale");
    if (!in.take(count, 4) || count > kMaxPictures) return refuse("its number of pictures is out of bounds");
    Decoded d;
    d.pictures.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::string which = "picture " + std::to_string(i);
        std::uint64_t nameLength = 0, w = 0, h = 0, scaleBits = 0, flags = 0;
        auto s = std::make_shared<Sprite>();
        if (!in.take(nameLength, 2) || nameLength > kMaxNameBytes) return refuse(which + " is cut short");
        s->name.resize(nameLength);
        if (!in.take(reinterpret_cast<std::uint8_t*>(s->name.data()), nameLength) || !in.take(w, 4) ||
            !in.take(h, 4) || !in.take(scaleBits, 4) || !in.take(flags, 1))
            return refuse(which + " is cut short");
        if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || flags > 1)
            return refuse(which + " has an impossible size");
        float scale;
        const auto bits = static_cast<std::uint32_t>(scaleBits);
        std::memcpy(&scale, &bits, 4);
        // NaN compares false against both limits and would slip through them, hence the separate
        // isfinite test.
        if (!std::isfinite(scale) || scale < 1.f / 64 || scale > 8.f)
            return refuse(which + " has an impossible scale");
        // Both sides are 64-bit and at most 8192 here, so the product cannot overflow: 8192 * 8192
        // * 4 is 268435456, which fits a 32-bit size_t too.
        const auto bytes = static_cast<std::size_t>(w * h * 4);
        // The pixels must be in the file before room is made for them.
        if (bytes > in.left()) return refuse(which + " is cut short");
        s->rgba.resize(bytes);
        if (!in.take(s->rgba.data(), bytes)) return refuse(which + " is cut short");
        s->width = static_cast<int>(w);
        s->height = static_cast<int>(h);
        s->scale = scale;
        s->edgesFilled = flags == 1;
        d.pictures.push_back(std::move(s));
    }
    if (!in.atEnd()) return refuse("has bytes after its last picture");
    if (!in.sealed()) return refuse("damaged or cut short (its checksum does not match)");
    return d;
}

}  // namespace

// The limits on the key and the count are not applied here: a key over kMaxKeyBytes or a list over
// kMaxPictures is written as it is, and parse then refuses the book.
sealed_file::Pieces encodePieces(const std::string& key, const std::vector<SpriteRef>& pictures) {
    sealed_file::Pieces out;
    out.append(kMagic, sizeof kMagic);
    out.put(key.size(), 4);
    out.append(key.data(), key.size());
    out.put(pictures.size(), 4);
    for (const SpriteRef& p : pictures) {
        // Used for null entries, which keep their place in the count. It is static because the
        // pieces refer to its pixels after this function has returned.
        static const Sprite empty;
        const Sprite& s = p ? *p : empty;
        // parse refuses longer names, so a name of 70 bytes is stored as its first 64.
        const std::size_t name = std::min(s.name.size(), kMaxNameBytes);
        out.put(name, 2);
        out.append(s.name.data(), name);
        out.put(static_cast<std::uint32_t>(s.width), 4);
        out.put(static_cast<std::uint32_t>(s.height), 4);
        std::uint32_t scaleBits;
        std::memcpy(&scaleBits, &s.scale, 4);
        out.put(scaleBits, 4);
        out.put(s.edgesFilled ? 1 : 0, 1);
        out.refer(s.rgba);
    }
    out.seal();
    return out;
}

std::vector<std::uint8_t> encode(const std::string& key, const std::vector<SpriteRef>& pictures) {
    return encodePieces(key, pictures).joined();
}

Decoded decode(std::span<const std::uint8_t> bytes, const std::string& key) {
    sealed_file::BytesSource source(bytes);
    return parse(source, bytes.size(), key);
}

Decoded decodeFile(const std::string& path, const std::string& key) {
    sealed_file::FileSource source(path);
    if (!source.open()) {
        // A missing file is a refusal too; the flag lets the caller tell it from a file that could
        // not be opened for another reason.
        Decoded d = refuse(source.error());
        d.missing = source.missing();
        return d;
    }
    return parse(source, source.size(), key);
}

}  // namespace mw::art_cache

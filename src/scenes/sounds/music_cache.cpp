/*
 * Turns a music clip into one sealed run of bytes and back, in memory or through a file. Writing
 * and reading mirror each other: magic, key, sample rate, frame count, sections, play order,
 * 16-bit little-endian samples, seal. encodePieces() lays these out for both encode() and
 * writeFile(), and parse() reads them in the same sequence for both decode() and decodeFile(). A
 * failed check ends the read with a reason in place of a clip, so the caller can make the music
 * afresh.
 */
#include "scenes/sounds/music_cache.h"

#include <bit>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/storage/atomic_file.h"
#include "platform/storage/sealed_file.h"

namespace mw::music_cache {
namespace {

// Eight characters with no terminator, so sizeof is exactly what is written and compared. A change
// to the layout needs a different value here, or files in the old layout would be read by the new
// rules.
constexpr char kMagic[8] = {'M', 'W', 'M', 'U', 'S', 'I', 'C', '1'};

// The reason must not be empty: ok() looks only at the error text, and the clip stays null here.
Decoded refuse(std::string why) {
    Decoded d;
    d.error = std::move(why);
    return d;
}

// Nothing read is used before the seal at the end is found to match: a refused file gives no
// clip. Every size is checked before room is made for it.
Decoded parse(sealed_file::Source& source, std::uint64_t size, const std::string& key,
              const std::string& name) {
    // The first 8 covers the rate and frame count, 4 bytes each; a section takes 8, its start and
    // length.
    const std::uint64_t most =
        sizeof kMagic + 4 + kMaxKeyBytes + 8 + 2 + kMaxSections * 8 + 2 + kMaxOrder + kMaxFrames * 2 + 8;
    if (size > most) return refuse("larger than any kept music");
    if (size < sizeof kMagic + 8) return refuse("not kept music");
    sealed_file::Reader in(source, size);
    char magic[sizeof kMagic];
    if (!in.take(reinterpret_cast<std::uint8_t*>(magic), sizeof magic) ||
        std::memcmp(magic, kMagic, sizeof kMagic) != 0)
        return refuse("not kept music");
    std::uint64_t keyLength = 0;
    if (!in.take(keyLength, 4) || keyLength > kMaxKeyBytes) return refuse("its key is unreadable");
    std::string keyRead(keyLength, '\0');
    if (!in.take(reinterpret_cast<std::uint8_t*>(keyRead.data()), keyLength))
        return refuse("its key is unreadable");
    // This comes before the seal is checked, so a file with a damaged key is also reported as
    // another build's.
    if (keyRead != key) return refuse("made by another build");
    std::uint64_t rate = 0, frames = 0, sections = 0, order = 0;
    if (!in.take(rate, 4) || rate != SoundClip::kSampleRate) return refuse("made at another sample rate");
    if (!in.take(frames, 4) || frames < 1 || frames > kMaxFrames)
        return refuse("its length is out of bounds");
    if (!in.take(sections, 2) || sections > kMaxSections)
        return refuse("its number of bars is out of bounds");
    auto clip = std::make_shared<SoundClip>();
    clip->name = name;
    for (std::uint64_t k = 0; k < sections; ++k) {
        std::uint64_t start = 0, length = 0;
        if (!in.take(start, 4) || !in.take(length, 4)) return refuse("cut short in its bars");
        // Both values come from 4-byte fields but are held in 64 bits, so their sum cannot wrap.
        // With 100 frames, start 90 and length 10 just fits; length 11 is refused.
        if (length < 1 || start + length > frames) return refuse("a bar lies outside its samples");
        clip->sections.push_back({static_cast<std::size_t>(start), static_cast<std::size_t>(length)});
    }
    // Sections without an order are accepted, but an order without sections would have nothing to
    // point at.
    if (!in.take(order, 2) || order > kMaxOrder || (order > 0 && sections == 0))
        return refuse("its order of bars is out of bounds");
    clip->order.resize(order);
    if (!in.take(clip->order.data(), order)) return refuse("cut short in its order of bars");
    // Entries count from zero: with eight sections, 7 is the last one accepted.
    for (std::uint8_t k : clip->order)
        if (k >= sections) return refuse("its order names a bar it does not have");
    // The samples must be in the file before room is made for them.
    if (frames * 2 > in.left()) return refuse("cut short in its samples");
    clip->pcm.resize(frames);
    if (!in.take(reinterpret_cast<std::uint8_t*>(clip->pcm.data()), frames * 2))
        return refuse("cut short in its samples");
    // The file is little-endian, so a big-endian machine swaps each pair of bytes, 0x1234 becoming
    // 0x3412. Going through unsigned keeps the right shift from dragging in sign bits.
    if constexpr (std::endian::native == std::endian::big)
        for (std::int16_t& v : clip->pcm)
            v = static_cast<std::int16_t>((static_cast<std::uint16_t>(v) >> 8) |
                                          (static_cast<std::uint16_t>(v) << 8));
    if (!in.atEnd()) return refuse("has bytes after its samples");
    if (!in.sealed()) return refuse("damaged or cut short (its checksum does not match)");
    Decoded d;
    d.clip = std::move(clip);
    return d;
}

}  // namespace

// The samples are written little-endian from where they lie; `copy` holds them instead when they
// must be rounded from floats or turned around first.
sealed_file::Pieces encodePieces(const std::string& key, const SoundClip& clip,
                                 std::vector<std::int16_t>& copy) {
    // The clip is const, so the rounding is done on a scratch clip and its result moved into
    // `copy`.
    if (clip.pcm.empty()) {
        SoundClip compact;
        compact.samples = clip.samples;
        compact.holdAsPcm();
        copy = std::move(compact.pcm);
    } else if constexpr (std::endian::native != std::endian::little) {
        copy = clip.pcm;
    }
    if constexpr (std::endian::native != std::endian::little)
        for (std::int16_t& v : copy)
            v = static_cast<std::int16_t>((static_cast<std::uint16_t>(v) >> 8) |
                                          (static_cast<std::uint16_t>(v) << 8));
    const std::vector<std::int16_t>& pcm =
        clip.pcm.empty() || std::endian::native != std::endian::little ? copy : clip.pcm;
    sealed_file::Pieces out;
    out.append(kMagic, sizeof kMagic);
    out.put(key.size(), 4);
    out.append(key.data(), key.size());
    out.put(SoundClip::kSampleRate, 4);
    out.put(pcm.size(), 4);
    // The widths here and below must match the ones parse() takes; it also refuses counts above
    // the limits in the header.
    out.put(clip.sections.size(), 2);
    for (const SoundClip::Section& s : clip.sections) {
        out.put(s.start, 4);
        out.put(s.length, 4);
    }
    out.put(clip.order.size(), 2);
    out.append(clip.order.data(), clip.order.size());
    // The pieces only point at the samples, so `clip` and `copy` must both outlive them. The 24 s
    // loop is 1,058,400 frames, or 2,116,800 bytes that need no second buffer when they are
    // already in file order.
    out.refer({reinterpret_cast<const std::uint8_t*>(pcm.data()), pcm.size() * 2});
    out.seal();
    return out;
}

std::vector<std::uint8_t> encode(const std::string& key, const SoundClip& clip) {
    std::vector<std::int16_t> rounded;
    return encodePieces(key, clip, rounded).joined();
}

FileResult writeFile(const std::string& path, const std::string& key, const SoundClip& clip) {
    // Declared outside the call because the pieces may point into it until the write has finished.
    std::vector<std::int16_t> rounded;
    return writePiecesAtomically(path, encodePieces(key, clip, rounded).spans());
}

Decoded decode(std::span<const std::uint8_t> bytes, const std::string& key, const std::string& name) {
    sealed_file::BytesSource source(bytes);
    return parse(source, bytes.size(), key, name);
}

Decoded decodeFile(const std::string& path, const std::string& key, const std::string& name) {
    sealed_file::FileSource source(path);
    if (!source.open()) {
        Decoded d = refuse(source.error());
        // Lets the caller tell a file that is not there yet, as on a first start, from one that
        // was refused.
        d.missing = source.missing();
        return d;
    }
    return parse(source, source.size(), key, name);
}

}  // namespace mw::music_cache

#include "scenes/art/art_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>

namespace mw::art_cache {
namespace {

constexpr char kMagic[8] = {'M', 'W', 'A', 'R', 'T', 'B', 'K', '1'};

// A checksum that reads eight bytes at a time, fast enough to check a whole book in a few
// milliseconds; it guards against a damaged or cut file, not against a forger (the file is the
// player's own, and everything in it is bounded anyway). It is fed piece by piece, as a file is read.
class Checksum {
public:
    explicit Checksum(std::uint64_t size) : h_(0x9E3779B97F4A7C15ull ^ size) {}
    void add(const std::uint8_t* p, std::size_t n) {
        while (n > 0) {
            if (pendingCount_ == 0 && n >= 8) {
                word(p);
                p += 8;
                n -= 8;
                continue;
            }
            pending_[pendingCount_++] = *p++;
            --n;
            if (pendingCount_ == 8) {
                word(pending_);
                pendingCount_ = 0;
            }
        }
    }
    std::uint64_t finish() const {
        std::uint64_t tail = 0;
        for (std::size_t k = 0; k < pendingCount_; ++k) tail |= std::uint64_t{pending_[k]} << (8 * k);
        const std::uint64_t h = (h_ ^ tail) * 0xC4CEB9FE1A85EC53ull;
        return h ^ (h >> 32);
    }

private:
    void word(const std::uint8_t* p) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        h_ = (h_ ^ w) * 0xFF51AFD7ED558CCDull;
        h_ ^= h_ >> 29;
    }
    std::uint64_t h_;
    std::uint8_t pending_[8] = {};
    std::size_t pendingCount_ = 0;
};

void append(std::vector<std::uint8_t>& out, const void* data, std::size_t n) {
    if (n == 0) return;
    const std::size_t at = out.size();
    out.resize(at + n);
    std::memcpy(out.data() + at, data, n);
}

void put(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Where a kept book's bytes come from, front to back: bytes in memory, or a file read piece by
// piece straight into the pictures, so the book is never in memory twice.
class Source {
public:
    virtual ~Source() = default;
    // The next n bytes into `to`; false when they are not there.
    virtual bool read(std::uint8_t* to, std::size_t n) = 0;
};

class BytesSource : public Source {
public:
    explicit BytesSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool read(std::uint8_t* to, std::size_t n) override {
        if (bytes_.size() - at_ < n) return false;
        if (n > 0) std::memcpy(to, bytes_.data() + at_, n);
        at_ += n;
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

class FileSource : public Source {
public:
    explicit FileSource(int fd) : fd_(fd) {}
    bool read(std::uint8_t* to, std::size_t n) override {
        while (n > 0) {
            const ssize_t got = ::read(fd_, to, n);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            to += got;
            n -= static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int fd_;
};

// Reads the fields of a book of `size` bytes off a source, feeding the checksum with every byte
// of the body (all but the last eight, the seal) and refusing to read past the body's end.
class Reader {
public:
    Reader(Source& source, std::uint64_t size) : source_(source), body_(size - 8), sum_(size - 8) {}
    bool take(std::uint8_t* to, std::size_t n) {
        if (body_ - at_ < n || !source_.read(to, n)) return false;
        sum_.add(to, n);
        at_ += n;
        return true;
    }
    bool take(std::uint64_t& v, int n) {
        std::uint8_t b[8] = {};
        if (!take(b, static_cast<std::size_t>(n))) return false;
        v = 0;
        for (int i = 0; i < n; ++i) v |= std::uint64_t{b[i]} << (8 * i);
        return true;
    }
    bool atEnd() const { return at_ == body_; }
    std::uint64_t left() const { return body_ - at_; }
    // The seal after the body matches what was read.
    bool sealed() {
        std::uint8_t b[8];
        if (!atEnd() || !source_.read(b, 8)) return false;
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= std::uint64_t{b[i]} << (8 * i);
        return v == sum_.finish();
    }

private:
    Source& source_;
    std::uint64_t body_, at_ = 0;
    Checksum sum_;
};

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
        if (!std::isfinite(scale) || scale < 1.f / 64 || scale > 8.f)
            return refuse(which + " has an impossible scale");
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
    Checksum sum(out.size());
    sum.add(out.data(), out.size());
    put(out, sum.finish(), 8);
    return out;
}

Decoded decode(std::span<const std::uint8_t> bytes, const std::string& key) {
    BytesSource source(bytes);
    return parse(source, bytes.size(), key);
}

Decoded decodeFile(const std::string& path, const std::string& key) {
    int fd;
    do {
        // Without blocking (a pipe would wait for a writer) and never through a link.
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        Decoded d = refuse(std::string("cannot open it: ") + std::strerror(errno));
        d.missing = errno == ENOENT;
        return d;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
        return refuse("it is not a regular file");
    FileSource source(fd);
    return parse(source, static_cast<std::uint64_t>(st.st_size), key);
}

}  // namespace mw::art_cache

/*
 * Builds and checks byte bodies that end in an eight-byte checksum. A body is gathered in one
 * vector or in Pieces, and sealing hashes it and appends the result. On the way back, Reader pulls
 * fields from a Source in the order they were written, hashing the same bytes, and compares the
 * seal once the body is used up. Both sides seed the checksum with the body's length, so that
 * length must be known before the first byte is hashed.
 */
#include "platform/storage/sealed_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mw::sealed_file {

Checksum::Checksum(std::uint64_t size) : h_(0x9E3779B97F4A7C15ull ^ size) {}

// How the bytes are split between calls doesn't change the sum: leftovers wait in pending_ until
// they make a word. After 3 bytes, a call with 13 uses 5 to fill that word and hashes the other 8
// straight from the input.
void Checksum::add(const std::uint8_t* p, std::size_t n) {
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

std::uint64_t Checksum::finish() const {
    std::uint64_t tail = 0;
    // The last 0 to 7 bytes are padded with zeros; the length in the seed tells such a tail from
    // one that really ends in zeros.
    for (std::size_t k = 0; k < pendingCount_; ++k) tail |= std::uint64_t{pending_[k]} << (8 * k);
    const std::uint64_t h = (h_ ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 32);
}

void Checksum::word(const std::uint8_t* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    h_ = (h_ ^ w) * 0xFF51AFD7ED558CCDull;
    h_ ^= h_ >> 29;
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

void seal(std::vector<std::uint8_t>& out) {
    Checksum sum(out.size());
    sum.add(out.data(), out.size());
    put(out, sum.finish(), 8);
}

void Pieces::put(std::uint64_t v, int bytes) {
    std::uint8_t b[8];
    for (int i = 0; i < bytes; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    append(b, static_cast<std::size_t>(bytes));
}

void Pieces::append(const void* data, std::size_t n) {
    if (n == 0) return;
    // Small fields in a row share one part; a referred block ends it. Putting 4 and 2 bytes,
    // referring to a block, then putting 8 gives own_ ranges (0, 6) and (6, 8) around the block.
    // Offsets are stored because own_ may move as it grows.
    if (parts_.empty() || !parts_.back().block.empty()) parts_.push_back({own_.size(), 0, {}});
    sealed_file::append(own_, data, n);
    parts_.back().n += n;
    size_ += n;
}

void Pieces::refer(std::span<const std::uint8_t> block) {
    if (block.empty()) return;
    parts_.push_back({0, 0, block});
    size_ += block.size();
}

void Pieces::seal() {
    Checksum sum(size_);
    for (std::span<const std::uint8_t> piece : spans()) sum.add(piece.data(), piece.size());
    put(sum.finish(), 8);
}

// Spans into own_ hold only until the next put, append or seal, which may move its storage.
std::vector<std::span<const std::uint8_t>> Pieces::spans() const {
    std::vector<std::span<const std::uint8_t>> out;
    out.reserve(parts_.size());
    for (const Part& p : parts_)
        out.push_back(p.block.empty() ? std::span<const std::uint8_t>(own_.data() + p.at, p.n) : p.block);
    return out;
}

std::vector<std::uint8_t> Pieces::joined() const {
    std::vector<std::uint8_t> out;
    out.reserve(size_);
    for (std::span<const std::uint8_t> piece : spans()) sealed_file::append(out, piece.data(), piece.size());
    return out;
}

bool BytesSource::read(std::uint8_t* to, std::size_t n) {
    // Subtracting from the size keeps a huge n from wrapping the check.
    if (bytes_.size() - at_ < n) return false;
    if (n > 0) std::memcpy(to, bytes_.data() + at_, n);
    at_ += n;
    return true;
}

FileSource::FileSource(const std::string& path) {
    do {
        fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0) {
        error_ = std::string("cannot open it: ") + std::strerror(errno);
        missing_ = errno == ENOENT;
        return;
    }
    struct stat st {};
    // Checked on the open descriptor, so the file examined is the one that will be read.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        error_ = "it is not a regular file";
        ::close(fd_);
        fd_ = -1;
        return;
    }
    size_ = static_cast<std::uint64_t>(st.st_size);
}

FileSource::~FileSource() {
    if (fd_ >= 0) ::close(fd_);
}

bool FileSource::read(std::uint8_t* to, std::size_t n) {
    if (fd_ < 0) return false;
    while (n > 0) {
        const ssize_t got = ::read(fd_, to, n);
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ended early; the bytes already read stay consumed.
        if (got <= 0) return false;
        to += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

Reader::Reader(Source& source, std::uint64_t size)
    : source_(source), body_(size < 8 ? 0 : size - 8), sum_(size < 8 ? 0 : size - 8) {}

bool Reader::take(std::uint8_t* to, std::size_t n) {
    // The limit is tested first, so a refused length leaves the source untouched.
    if (body_ - at_ < n || !source_.read(to, n)) return false;
    sum_.add(to, n);
    at_ += n;
    return true;
}

bool Reader::take(std::uint64_t& v, int n) {
    std::uint8_t b[8] = {};
    if (!take(b, static_cast<std::size_t>(n))) return false;
    v = 0;
    for (int i = 0; i < n; ++i) v |= std::uint64_t{b[i]} << (8 * i);
    return true;
}

bool Reader::sealed() {
    std::uint8_t b[8];
    // The seal is read past take(), which would refuse it as outside the body and would hash it.
    if (!atEnd() || !source_.read(b, 8)) return false;
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t{b[i]} << (8 * i);
    return v == sum_.finish();
}

}  // namespace mw::sealed_file

#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace mw {

// A file the game keeps for itself between starts (drawn pictures, made music): a body sealed by
// a 64-bit checksum in its last eight bytes. The checksum reads eight bytes at a time, fast enough
// to check a whole book of pictures in a few milliseconds; it guards against a damaged or cut
// file, not against a forger (the file is the player's own, and everything in it is bounded).
namespace sealed_file {

class Checksum {
public:
    explicit Checksum(std::uint64_t size);
    void add(const std::uint8_t* p, std::size_t n);
    std::uint64_t finish() const;

private:
    void word(const std::uint8_t* p);
    std::uint64_t h_;
    std::uint8_t pending_[8] = {};
    std::size_t pendingCount_ = 0;
};

// Writing a body: little-endian numbers and raw bytes, then the seal.
void append(std::vector<std::uint8_t>& out, const void* data, std::size_t n);
void put(std::vector<std::uint8_t>& out, std::uint64_t v, int bytes);
void seal(std::vector<std::uint8_t>& out);

// A sealed file put together in pieces: its small fields are kept here, its large blocks (pixels,
// samples) are referred to where they lie, so writing the file makes no copy of them. A block
// referred to must stay as it is while the pieces are in use.
class Pieces {
public:
    void put(std::uint64_t v, int bytes);
    void append(const void* data, std::size_t n);
    void refer(std::span<const std::uint8_t> block);
    // The checksum of everything so far, as the last eight bytes.
    void seal();
    std::uint64_t size() const { return size_; }
    std::vector<std::span<const std::uint8_t>> spans() const;
    std::vector<std::uint8_t> joined() const;

private:
    struct Part {
        std::size_t at = 0, n = 0;  // in own_, when `block` is empty
        std::span<const std::uint8_t> block;
    };
    std::vector<std::uint8_t> own_;
    std::vector<Part> parts_;
    std::uint64_t size_ = 0;
};

// Where a kept file's bytes come from, front to back: bytes in memory, or a file read piece by
// piece straight into where they go, so nothing is in memory twice.
class Source {
public:
    virtual ~Source() = default;
    // The next n bytes into `to`; false when they are not there.
    virtual bool read(std::uint8_t* to, std::size_t n) = 0;
};

class BytesSource : public Source {
public:
    explicit BytesSource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    bool read(std::uint8_t* to, std::size_t n) override;

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// A regular file opened for reading, never through a link, and without waiting (a pipe would
// wait for a writer). When it cannot be opened, `error` says why and `missing` whether there was
// no file at all.
class FileSource : public Source {
public:
    explicit FileSource(const std::string& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;
    bool open() const { return fd_ >= 0; }
    std::uint64_t size() const { return size_; }
    const std::string& error() const { return error_; }
    bool missing() const { return missing_; }
    bool read(std::uint8_t* to, std::size_t n) override;

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string error_;
    bool missing_ = false;
};

// Reads the fields of a sealed file of `size` bytes (at least 8) off a source, feeding the
// checksum with every byte of the body (all but the last eight, the seal) and refusing to read
// past the body's end.
class Reader {
public:
    Reader(Source& source, std::uint64_t size);
    bool take(std::uint8_t* to, std::size_t n);
    bool take(std::uint64_t& v, int n);
    bool atEnd() const { return at_ == body_; }
    std::uint64_t left() const { return body_ - at_; }
    // The seal after the body matches what was read.
    bool sealed();

private:
    Source& source_;
    std::uint64_t body_, at_ = 0;
    Checksum sum_;
};

}  // namespace sealed_file

}  // namespace mw

#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/storage/sealed_file.h"
#include "platform/ui/sprite.h"

namespace mw {

// The drawn pictures kept between starts: a file of named RGBA pictures under a key (the program's
// build and the scale they were drawn at), sealed by a checksum. A file that is cut short,
// damaged, of another build or of another scale is refused whole: the pictures are then drawn
// again. Nothing in it is trusted before it has been checked.
namespace art_cache {

inline constexpr std::size_t kMaxKeyBytes = 256;
inline constexpr std::size_t kMaxPictures = 1024;
inline constexpr std::size_t kMaxNameBytes = 64;
inline constexpr int kMaxSide = 8192;
// The most a kept book may hold: a full-size book is about 30 MiB.
inline constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

std::vector<std::uint8_t> encode(const std::string& key, const std::vector<SpriteRef>& pictures);
// The same bytes in pieces, the pixels referred to where they lie (the pictures must outlive it):
// written with writePiecesAtomically, the book is never in memory twice.
sealed_file::Pieces encodePieces(const std::string& key, const std::vector<SpriteRef>& pictures);

struct Decoded {
    std::vector<SpriteRef> pictures;  // when ok
    std::string error;                // why the file was refused otherwise
    bool missing = false;             // there was no file
    bool ok() const { return error.empty(); }
};
Decoded decode(std::span<const std::uint8_t> bytes, const std::string& key);
// The same, read from a file piece by piece into the pictures (the book is never in memory
// twice). Only a regular file is read, never through a link, and opening never waits.
Decoded decodeFile(const std::string& path, const std::string& key);

}  // namespace art_cache

}  // namespace mw

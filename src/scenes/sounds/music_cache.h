#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/sound_clip.h"
#include "platform/storage/atomic_file.h"

namespace mw {

// The made music kept between starts: its 16-bit samples, its bars and the order they are played
// in, under a key (the program's build), sealed by a checksum. A file that is cut short, damaged
// or of another build is refused whole, and the music is made again. Nothing in it is trusted
// before it has been checked.
namespace music_cache {

inline constexpr std::size_t kMaxKeyBytes = 256;
// A minute of sound: the loop is 24 s.
inline constexpr std::size_t kMaxFrames = std::size_t{60} * SoundClip::kSampleRate;
inline constexpr std::size_t kMaxSections = 64;
inline constexpr std::size_t kMaxOrder = 1024;

// The clip's samples as 16-bit ones (a clip of floats is rounded to them).
std::vector<std::uint8_t> encode(const std::string& key, const SoundClip& clip);
// The same written crash-safe to a file, the samples written from where they lie.
FileResult writeFile(const std::string& path, const std::string& key, const SoundClip& clip);

struct Decoded {
    SoundClipRef clip;  // when ok: 16-bit samples, named `name`
    std::string error;  // why the file was refused otherwise
    bool missing = false;
    bool ok() const { return error.empty(); }
};
Decoded decode(std::span<const std::uint8_t> bytes, const std::string& key, const std::string& name);
// The same read from a regular file, never through a link, straight into the clip's samples.
Decoded decodeFile(const std::string& path, const std::string& key, const std::string& name);

}  // namespace music_cache

}  // namespace mw

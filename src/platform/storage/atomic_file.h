#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace mw {

// The outcome of a file operation: ok, or why not.
struct [[nodiscard]] FileResult {
    std::string error;  // empty when it went well

    bool ok() const { return error.empty(); }
    explicit operator bool() const { return ok(); }
    static FileResult success() { return {}; }
    static FileResult failure(std::string why) { return {std::move(why)}; }
};

// The system calls that writing, renaming and removing files go through. The game uses
// system(); a test hands in a layer whose override fails where it wants (a full disk, say).
// Each call returns 0 or an errno value.
class FileLayer {
public:
    virtual ~FileLayer() = default;
    virtual int openForWrite(const std::string& path, int& fd);  // create or truncate
    virtual int write(int fd, const uint8_t* data, size_t size, size_t& written);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int remove(const std::string& path);
    virtual int syncFolder(const std::string& folder);

    static FileLayer& system();
};

// Replaces the file at path with bytes so that the path holds either the old file or the whole
// new one, whatever happens: the bytes go to path + ".tmp" beside it, are flushed to disk, the
// temporary file is renamed over the target and the folder is flushed. On any failure the
// temporary file is removed and the old file is left as it was (a failure of the final folder
// flush is reported too; the new file is then in place but may not survive a power cut).
FileResult writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                               FileLayer& files = FileLayer::system());

// Anything at the path (a file, a folder, ...).
bool fileExists(const std::string& path);

struct FileRead {
    enum class Status { Ok, Missing, TooLarge, Failed };
    Status status = Status::Failed;
    std::vector<uint8_t> bytes;
    std::string error;  // for Failed and TooLarge
};
// The whole file, if it holds at most maxBytes.
FileRead readWholeFile(const std::string& path, size_t maxBytes);

// Removes a file; a missing file counts as removed.
FileResult removeFile(const std::string& path, FileLayer& files = FileLayer::system());
// Renames from over to, replacing whatever is at to.
FileResult renameReplacing(const std::string& from, const std::string& to,
                           FileLayer& files = FileLayer::system());

// The folder part of a path ("." for a bare name).
std::string folderOf(const std::string& path);

}  // namespace mw

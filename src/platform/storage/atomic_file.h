#pragma once
#include <cstddef>
#include <cstdint>
#include <ctime>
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
    // Creates a new file for writing: exclusively (an existing file or link there is an error)
    // and never through a symbolic link.
    virtual int openForWrite(const std::string& path, int& fd);
    virtual int write(int fd, const uint8_t* data, size_t size, size_t& written);
    // Gives a new file the room for the `size` bytes about to be written. The browser's files
    // live in memory and a file that outgrows its room is copied into a larger one (an eighth
    // larger, past a megabyte), so the kept picture book, written piece by piece, left tens of
    // megabytes of old copies behind it; given its room first, it is made once. A disk's file
    // grows as it is written, so there it does nothing.
    virtual int reserve(int fd, size_t size);
    virtual int sync(int fd);
    virtual int close(int fd);
    virtual int rename(const std::string& from, const std::string& to);
    virtual int remove(const std::string& path);
    virtual int syncFolder(const std::string& folder);
    // A second name for a file (refused when the name is taken).
    virtual int link(const std::string& from, const std::string& to);

    // The layer the game's files go through: the system's, or one a test put in its place (to
    // stop every call after a given one, as a kill would). Null puts the system's back.
    static FileLayer& system();
    static void replaceSystem(FileLayer* layer);
};

// Replaces the file at path with bytes so that the path holds either the old file or the whole
// new one, whatever happens (a kill, a full disk, a second game writing the same file): the bytes
// go to a new temporary file of a unique name beside it (created exclusively, never through a
// link), are flushed to disk, the temporary file is renamed over the target and the folder is
// flushed. Something at the path that is not a regular file (a folder, a link, a pipe, a device)
// is refused and left alone. On any failure the temporary file is removed and the old file is
// left as it was (a failure of the final folder flush is reported too; the new file is then in
// place but may not survive a power cut).
FileResult writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes,
                               FileLayer& files = FileLayer::system());
// The same for a file of several pieces written one after the other (a large file need not be
// copied into one buffer first).
FileResult writePiecesAtomically(const std::string& path, std::span<const std::span<const uint8_t>> pieces,
                                 FileLayer& files = FileLayer::system());

// Anything at the path (a file, a folder, a link, ...).
bool fileExists(const std::string& path);

struct FileRead {
    enum class Status { Ok, Missing, TooLarge, Failed };
    Status status = Status::Failed;
    // Ok: the whole file. TooLarge: its first maxBytes bytes (a reader that stops at its own end
    // can still use them).
    std::vector<uint8_t> bytes;
    std::string error;  // for Failed and TooLarge
};
// The whole file, if it holds at most maxBytes. Only a regular file is read: a folder, a
// symbolic link, a pipe or a device is Failed, and opening never waits (a pipe with no writer
// does not hang the reader).
FileRead readWholeFile(const std::string& path, size_t maxBytes);

// Removes a file; a missing file counts as removed.
FileResult removeFile(const std::string& path, FileLayer& files = FileLayer::system());
// Renames from over to, replacing whatever is at to.
FileResult renameReplacing(const std::string& from, const std::string& to,
                           FileLayer& files = FileLayer::system());

// Moves a file that was read and found damaged out of the way, never over an earlier copy: to
// path + ".damaged" when that name is free, else path + ".damaged-YYYYMMDD-HHMMSS" (the time of
// `now`, UTC), else that name with "-2", "-3", ... Gives the new name in keptAs.
FileResult keepDamagedAside(const std::string& path, std::string& keptAs,
                            std::time_t now = std::time(nullptr));

// Keeps a copy of a file that was read and found damaged beside it, under the names
// keepDamagedAside gives, leaving the file where it is (a second name for it: a rename over the
// path later leaves the copy whole). Gives the copy's name in keptAs.
FileResult keepCopyAside(const std::string& path, std::string& keptAs, std::time_t now = std::time(nullptr),
                         FileLayer& files = FileLayer::system());

// Removes the temporary files that writes cut short by a kill or a power cut left in a folder
// (regular files named as writeFileAtomically names them). Only for a folder no other writer is
// using (the data folder, while its lock is held). Gives how many were removed.
int removeLeftoverTemporaries(const std::string& folder);

// The folder part of a path ("." for a bare name).
std::string folderOf(const std::string& path);

}  // namespace mw

/*
 * Saves files by writing a temporary one beside the target and renaming it over, so a reader finds
 * either the old content or the new. The order in writePiecesAtomically carries the guarantee:
 * create, reserve, write, sync, close, rename, then sync the folder. Those steps go through a
 * FileLayer, where each call hands back an errno value that describe turns into the text of a
 * FileResult. Reading, clearing leftovers and keepDamagedAside call the system directly, so a
 * replaced layer does not see them.
 */
#include "platform/storage/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace mw {
namespace {

// ELOOP gets words of its own because an open with O_NOFOLLOW reports a link at the end of the
// path that way, and the system's text for it speaks of too many levels of links.
std::string describe(const std::string& action, const std::string& path, int err) {
    if (err == ELOOP) return action + " " + path + ": it is a symbolic link";
    return action + " " + path + ": " + std::strerror(err);
}

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// A name beside the target that no other writer picks: this process, a count, and the clock.
// Made in `name`, whose storage a thread that saves again and again keeps.
void temporaryName(const std::string& path, int attempt, std::string& name) {
    // Shared by all threads, so two saves of one path in the same process get different names even
    // within one clock tick.
    static std::atomic<unsigned> counter{0};
    const auto ticks =
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    char suffix[96];
    // The clock is cut to 32 bits, at most eight hex digits, which keeps the whole suffix well
    // inside the buffer. A change to this pattern must be made in isTemporaryName too, or
    // leftovers stay behind.
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u-%llx-%d", static_cast<long>(::getpid()),
                  counter.fetch_add(1), ticks & 0xffffffffULL, attempt);
    name.assign(path);
    name.append(suffix);
}

// One character at a time for "." and "/": g++ 12 at -O3 takes an assign of a short literal
// for an overlapping copy (a false -Wrestrict), which the release build treats as an error.
void folderInto(const std::string& path, std::string& folder) {
    // "saves/a.dat" gives "saves", "/a.dat" gives "/" and "a.dat" gives ".", so the result can
    // always be opened as a folder.
    const size_t slash = path.rfind('/');
    folder.clear();
    if (slash == std::string::npos)
        folder.push_back('.');
    else if (slash == 0)
        folder.push_back('/');
    else
        folder.append(path, 0, slash);
}

// "<name>.tmp-<pid>-<count>-<hex>-<attempt>", as temporaryName makes them.
bool isTemporaryName(const std::string& name) {
    // The last ".tmp-" counts, since the target's own name may contain one. For
    // "save.tmp-812-0-3fa9c1-0" the scan starts at the 8, meets three dashes and ends with four
    // fields, the last one digit long. A name with nothing before ".tmp-" is not taken.
    const auto at = name.rfind(".tmp-");
    if (at == std::string::npos || at == 0) return false;
    int fields = 1, digits = 0;
    for (std::size_t i = at + 5; i < name.size(); ++i) {
        const char c = name[i];
        if (c == '-') {
            if (digits == 0) return false;
            ++fields;
            digits = 0;
        } else if (std::isxdigit(static_cast<unsigned char>(c))) {
            ++digits;
        } else {
            return false;
        }
    }
    // The last field has no dash after it to check it, so its digits are checked here:
    // "a.tmp-1-2-3-" is refused.
    return fields == 4 && digits > 0;
}

}  // namespace

// A folder that cannot be opened gives 0, the same as one with nothing to remove.
int removeLeftoverTemporaries(const std::string& folder) {
    int removed = 0;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isTemporaryName(name)) continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        // lstat looks at the entry itself, so a link or a folder that happens to bear such a name
        // stays. Only removals that succeeded are counted.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

int FileLayer::openForWrite(const std::string& path, int& fd) {
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? errno : 0;
}

// May take fewer bytes than asked; the caller goes on from `written`, which is left untouched on
// an error. EINTR is handed back for the caller to retry.
int FileLayer::write(int fd, const uint8_t* data, size_t size, size_t& written) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) return errno;
    written = static_cast<size_t>(n);
    return 0;
}

int FileLayer::reserve([[maybe_unused]] int fd, [[maybe_unused]] size_t size) {
#ifdef __EMSCRIPTEN__
    // Sets the file's length without moving the write position, so the writes that follow fill the
    // room from the start.
    return ::ftruncate(fd, static_cast<off_t>(size)) < 0 ? errno : 0;
#else
    return 0;
#endif
}

int FileLayer::sync(int fd) {
    return ::fsync(fd) < 0 ? errno : 0;
}

int FileLayer::close(int fd) {
    return ::close(fd) < 0 ? errno : 0;
}

int FileLayer::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) < 0 ? errno : 0;
}

int FileLayer::remove(const std::string& path) {
    return ::unlink(path.c_str()) < 0 ? errno : 0;
}

int FileLayer::syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    // The error is taken before close, which may change errno.
    int err = ::fsync(fd) < 0 ? errno : 0;
    ::close(fd);
    return err;
}

namespace {
// Not owned: a layer put here must live until it is replaced or null is stored.
std::atomic<FileLayer*> replacedSystem{nullptr};
}

int FileLayer::link(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str()) < 0 ? errno : 0;
}

// As a default argument this is evaluated anew at each call, so a replaced layer takes effect from
// the next file operation on.
FileLayer& FileLayer::system() {
    static FileLayer layer;
    FileLayer* replaced = replacedSystem.load();
    return replaced ? *replaced : layer;
}

void FileLayer::replaceSystem(FileLayer* layer) {
    replacedSystem.store(layer);
}

std::string folderOf(const std::string& path) {
    std::string folder;
    folderInto(path, folder);
    return folder;
}

FileResult writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes, FileLayer& files) {
    const std::span<const uint8_t> whole[] = {bytes};
    return writePiecesAtomically(path, whole, files);
}

FileResult writePiecesAtomically(const std::string& path, std::span<const std::span<const uint8_t>> pieces,
                                 FileLayer& files) {
    // The rename would replace a link or a device node with a regular file: leave those alone.
    struct stat st {};
    // A failed lstat is let through: a missing target is simply a first save, and an unreachable
    // folder makes the open below fail with its own message.
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return FileResult::failure("will not write over " + path + ": it is " + kindOf(st.st_mode));

    // Kept by the thread for its next write: a save then allocates nothing for its names.
    thread_local std::string temp, folder;
    int fd = -1;
    // Starts as EEXIST so that the loop is entered. Only a taken name is worth another try; any
    // other error ends the loop at once.
    int err = EEXIST;
    for (int attempt = 0; attempt < 16 && err == EEXIST; ++attempt) {
        temporaryName(path, attempt, temp);
        err = files.openForWrite(temp, fd);
    }
    if (err) return FileResult::failure(describe("cannot create", temp, err));

    // For failures after the temporary file exists and before it is renamed. `open` is false once
    // close has been called, even if that failed: the number may already belong to a file another
    // thread opened.
    auto abandon = [&](std::string why, bool open) {
        if (open) (void)files.close(fd);
        (void)files.remove(temp);
        return FileResult::failure(std::move(why));
    };

    // The sum over all pieces, because reserve has to make room for the whole file before the
    // first write.
    size_t total = 0;
    for (std::span<const uint8_t> bytes : pieces) total += bytes.size();
    if ((err = files.reserve(fd, total))) return abandon(describe("cannot make room in", temp, err), true);
    for (std::span<const uint8_t> bytes : pieces) {
        size_t done = 0;
        // A write may be partial: if 4096 bytes of a 10000-byte piece are taken, the next call
        // offers the remaining 5904 from there. An empty piece makes no call.
        while (done < bytes.size()) {
            size_t n = 0;
            err = files.write(fd, bytes.data() + done, bytes.size() - done, n);
            if (err == EINTR) continue;
            if (err == 0 && n == 0) err = EIO;  // no progress: never spin
            if (err) return abandon(describe("cannot write", temp, err), true);
            done += n;
        }
    }
    // Must come before the rename; otherwise a power cut could leave the new name on a file whose
    // bytes never reached the disk.
    if ((err = files.sync(fd))) return abandon(describe("cannot flush", temp, err), true);
    if ((err = files.close(fd))) return abandon(describe("cannot close", temp, err), false);
    if ((err = files.rename(temp, path))) return abandon(describe("cannot rename over", path, err), false);
    folderInto(path, folder);
    // The rename itself lasts through a power cut only once the folder is flushed. The temporary
    // name is gone by now, so there is nothing to abandon.
    if ((err = files.syncFolder(folder)))
        return FileResult::failure(describe("saved, but cannot flush the folder", folder, err));
    return FileResult::success();
}

bool fileExists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a link whose target is missing still counts as something
    // there.
    return ::lstat(path.c_str(), &st) == 0;
}

FileRead readWholeFile(const std::string& path, size_t maxBytes) {
    FileRead out;
    auto fail = [&](FileRead::Status status, std::string why) {
        out.status = status;
        out.error = std::move(why);
        return out;
    };
    int fd;
    do {
        // Without blocking: opening a pipe for reading would otherwise wait for a writer forever.
        fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    // Missing is kept apart from Failed so that a caller can tell a file not yet made from one it
    // could not open.
    if (fd < 0) {
        const int err = errno;
        return fail(err == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed,
                    describe("cannot open", path, err));
    }
    // Closes the descriptor on every way out below.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    // Asks about the opened descriptor, not the path, so the check and the reads concern the same
    // file even if the path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) return fail(FileRead::Status::Failed, describe("cannot look at", path, errno));
    if (!S_ISREG(st.st_mode))
        return fail(FileRead::Status::Failed, "cannot read " + path + ": it is " + kindOf(st.st_mode));

    // Read one byte past the cap to tell a file of exactly maxBytes from a larger one.
    std::vector<uint8_t> buffer;
    uint8_t chunk[16384];
    for (;;) {
        // With maxBytes 100, a file of 100 bytes leaves want at 1 and the next read finds the end:
        // Ok. A file of 101 fills the buffer past the cap, is cut back to 100 and reported as
        // TooLarge.
        size_t want = std::min(sizeof chunk, maxBytes + 1 - buffer.size());
        ssize_t n = ::read(fd, chunk, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(FileRead::Status::Failed, describe("cannot read", path, errno));
        if (n == 0) break;
        buffer.insert(buffer.end(), chunk, chunk + n);
        if (buffer.size() > maxBytes) {
            buffer.resize(maxBytes);
            out.bytes = std::move(buffer);
            return fail(FileRead::Status::TooLarge,
                        path + " is larger than " + std::to_string(maxBytes) + " bytes");
        }
    }
    out.status = FileRead::Status::Ok;
    out.bytes = std::move(buffer);
    return out;
}

FileResult removeFile(const std::string& path, FileLayer& files) {
    int err = files.remove(path);
    if (err == 0 || err == ENOENT) return FileResult::success();
    return FileResult::failure(describe("cannot remove", path, err));
}

FileResult renameReplacing(const std::string& from, const std::string& to, FileLayer& files) {
    if (int err = files.rename(from, to))
        return FileResult::failure(describe("cannot rename " + from + " to", to, err));
    return FileResult::success();
}

namespace {
// For "a.dat", n = 0 gives "a.dat.damaged", n = 1 adds the stamp and n = 2 adds "-2" after it.
std::string damagedName(const std::string& path, std::time_t now, int n) {
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string stamped = path + ".damaged-" + stamp;
    return n == 0 ? path + ".damaged" : n == 1 ? stamped : stamped + "-" + std::to_string(n);
}
}  // namespace

// The copy is a hard link, so no bytes are copied and both names share one file. Writing into that
// file in place would change the copy as well; replacing it by a rename does not.
FileResult keepCopyAside(const std::string& path, std::string& keptAs, std::time_t now, FileLayer& files) {
    int err = 0;
    for (int n = 0; n < 1000; ++n) {
        keptAs = damagedName(path, now, n);
        if ((err = files.link(path, keptAs)) == 0) {
            if ((err = files.syncFolder(folderOf(path))) == 0) return FileResult::success();
            break;
        }
        // Only a taken name moves on to the next n; another error would meet every name alike.
        if (err != EEXIST) break;
    }
    keptAs.clear();
    return FileResult::failure(describe("cannot keep a copy of", path, err));
}

FileResult keepDamagedAside(const std::string& path, std::string& keptAs, std::time_t now) {
    int err = 0;
    for (int n = 0; n < 1000; ++n) {
        keptAs = damagedName(path, now, n);
        // Never over an earlier copy: the move fails when the name is taken.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, keptAs.c_str(), RENAME_NOREPLACE) == 0)
            return FileResult::success();
        err = errno;
        if (err == EINVAL || err == ENOSYS) {
            // A file system without the no-replace move: a hard link refuses a taken name too.
            if (::link(path.c_str(), keptAs.c_str()) == 0) {
                if (::unlink(path.c_str()) == 0) return FileResult::success();
                // The original name could not be removed, so the second one is taken back and the
                // file keeps its old place. The error is saved first because the unlink may
                // overwrite errno.
                err = errno;
                ::unlink(keptAs.c_str());
                break;
            }
            err = errno;
        }
        if (err != EEXIST) break;
    }
    keptAs.clear();
    return FileResult::failure(describe("cannot move aside", path, err));
}

}  // namespace mw

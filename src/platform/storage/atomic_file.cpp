#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace mw {
namespace {

std::string describe(const std::string& action, const std::string& path, int err) {
    return action + " " + path + ": " + std::strerror(err);
}

}  // namespace

int FileLayer::openForWrite(const std::string& path, int& fd) {
    do {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd < 0 ? errno : 0;
}

int FileLayer::write(int fd, const uint8_t* data, size_t size, size_t& written) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) return errno;
    written = static_cast<size_t>(n);
    return 0;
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
    int err = ::fsync(fd) < 0 ? errno : 0;
    ::close(fd);
    return err;
}

FileLayer& FileLayer::system() {
    static FileLayer layer;
    return layer;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

FileResult writeFileAtomically(const std::string& path, std::span<const uint8_t> bytes, FileLayer& files) {
    const std::string temp = path + ".tmp";
    int fd = -1;
    if (int err = files.openForWrite(temp, fd))
        return FileResult::failure(describe("cannot create", temp, err));

    auto abandon = [&](std::string why, bool open) {
        if (open) (void)files.close(fd);
        (void)files.remove(temp);
        return FileResult::failure(std::move(why));
    };

    size_t done = 0;
    while (done < bytes.size()) {
        size_t n = 0;
        int err = files.write(fd, bytes.data() + done, bytes.size() - done, n);
        if (err == EINTR) continue;
        if (err == 0 && n == 0) err = EIO;  // no progress: never spin
        if (err) return abandon(describe("cannot write", temp, err), true);
        done += n;
    }
    if (int err = files.sync(fd)) return abandon(describe("cannot flush", temp, err), true);
    if (int err = files.close(fd)) return abandon(describe("cannot close", temp, err), false);
    if (int err = files.rename(temp, path)) return abandon(describe("cannot rename over", path, err), false);
    const std::string folder = folderOf(path);
    if (int err = files.syncFolder(folder))
        return FileResult::failure(describe("saved, but cannot flush the folder", folder, err));
    return FileResult::success();
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

FileRead readWholeFile(const std::string& path, size_t maxBytes) {
    FileRead out;
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        int err = errno;
        out.status = err == ENOENT ? FileRead::Status::Missing : FileRead::Status::Failed;
        out.error = describe("cannot open", path, err);
        return out;
    }
    // Read one byte past the cap to tell a file of exactly maxBytes from a larger one.
    std::vector<uint8_t> buffer;
    uint8_t chunk[16384];
    for (;;) {
        size_t want = std::min(sizeof chunk, maxBytes + 1 - buffer.size());
        ssize_t n = ::read(fd, chunk, want);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            out.status = FileRead::Status::Failed;
            out.error = describe("cannot read", path, err);
            ::close(fd);
            return out;
        }
        if (n == 0) break;
        buffer.insert(buffer.end(), chunk, chunk + n);
        if (buffer.size() > maxBytes) {
            out.status = FileRead::Status::TooLarge;
            out.error = path + " is larger than " + std::to_string(maxBytes) + " bytes";
            ::close(fd);
            return out;
        }
    }
    ::close(fd);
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

}  // namespace mw

#include "platform/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mw {
namespace {

// " (process 123)" from the lock file's contents, or nothing when they are not a process id.
std::string holderOf(int fd) {
    char text[24] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return {};
    std::string pid;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) pid += text[i];
    if (pid.empty() || pid.size() > 10) return {};
    return " (process " + pid + ")";
}

}  // namespace

bool DataFolderLock::stillOurs() const {
    if (!held()) return false;
    struct stat st {};
    return ::lstat(path_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

DataFolderLock::DataFolderLock(const std::string& folder) : path_(folder + "/moonward.lock") {
    // Read-only is enough to lock, so an existing lock file in a read-only folder still tells.
    for (int flags : {O_RDWR | O_CREAT, O_RDONLY}) {
        do {
            fd_ = ::open(path_.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        } while (fd_ < 0 && errno == EINTR);
        if (fd_ >= 0) break;
    }
    if (fd_ < 0) {
        error_ = "cannot open " + path_ + ": " + std::strerror(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = path_ + " is not a regular file";
        ::close(fd_);
        fd_ = -1;
        return;
    }
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        status_ = Status::Held;
        device_ = st.st_dev;
        inode_ = st.st_ino;
        // Who holds it, for the message a second game or the backup tool gives (a read-only
        // lock file keeps what it said).
        const std::string pid = std::to_string(::getpid()) + "\n";
        if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
        return;
    }
    const int err = errno;
    const std::string holder = holderOf(fd_);
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK) {
        status_ = Status::HeldElsewhere;
        error_ = "another Moonward is using the data folder " + folder + holder;
    } else {
        error_ = "cannot lock " + path_ + ": " + std::strerror(err);
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace mw

/*
 * Takes an exclusive flock on a file in the data folder without waiting, and keeps the descriptor
 * open for as long as the lock is wanted. On each path that does not end in Held, fd_ is left at
 * -1, so the destructor closes only a descriptor that holds the lock. The lock file itself stays
 * in the folder.
 */
#include "platform/storage/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mw {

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
        return;
    }
    // Saved before close, which may change errno.
    const int err = errno;
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK) {
        status_ = Status::HeldElsewhere;
        error_ = "another Moonward is using the data folder " + folder;
    } else {
        error_ = "cannot lock " + path_ + ": " + std::strerror(err);
    }
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace mw

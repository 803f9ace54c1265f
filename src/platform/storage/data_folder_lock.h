#pragma once
#include <sys/types.h>

#include <string>

namespace mw {

// One game at a time on a data folder: an advisory lock on "moonward.lock" in the folder, held
// for as long as this object lives (the system lets it go when the process ends, killed or not).
// The file holds the process id of the game that has it. A lock is only a lock while the file
// is the folder's: deleted (or the whole folder), another game could take a new one, so the
// holder asks stillOurs() before it writes.
class DataFolderLock {
public:
    enum class Status {
        Held,           // this game may write the folder
        HeldElsewhere,  // another game has it
        Unavailable,    // no lock file could be opened (a read-only folder without one, say)
    };

    explicit DataFolderLock(const std::string& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Status status() const { return status_; }
    bool held() const { return status_ == Status::Held; }
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }  // why, when not held
    // Held, and the lock file at the path is still the one this game locked (not deleted, not
    // replaced, its folder still there). Safe from any thread.
    bool stillOurs() const;

private:
    std::string path_;
    std::string error_;
    Status status_ = Status::Unavailable;
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

}  // namespace mw

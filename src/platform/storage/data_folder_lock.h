#pragma once
#include <string>

namespace mw {

// One game at a time on a data folder: an advisory lock on "moonward.lock" in the folder, held
// for as long as this object lives (the system lets it go when the process ends, killed or not).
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

private:
    std::string path_;
    std::string error_;
    Status status_ = Status::Unavailable;
    int fd_ = -1;
};

}  // namespace mw

/*
 * Stands in for the real file layer and returns a chosen errno value from one step, passing the
 * others on to FileLayer, where 0 means success. Tests set its public fields before or between
 * writes, and a setting stays in force until it is changed.
 */
#pragma once
#include <algorithm>
#include <cerrno>
#include <cstdint>

#include "platform/storage/atomic_file.h"

namespace mw::test {

// The real file system, except that one step fails the way a full disk or a broken folder would.
class FailingFileLayer : public FileLayer {
public:
    enum class Step { None, Open, Reserve, Write, Sync, Close, Rename, SyncFolder, Remove };
    Step failAt = Step::None;
    int error = ENOSPC;
    size_t maxChunk = SIZE_MAX;  // short writes
    int interruptedWrites = 0;   // this many writes report EINTR first
    // Counts opens and writes only; the other steps do not add to it.
    int calls = 0;

    int openForWrite(const std::string& path, int& fd) override {
        ++calls;
        return failAt == Step::Open ? error : FileLayer::openForWrite(path, fd);
    }
    int write(int fd, const uint8_t* data, size_t size, size_t& written) override {
        ++calls;
        if (failAt == Step::Write) return error;
        // An interrupted call touches neither the file nor the written count. A failure set for
        // Write is checked first and uses up none of these.
        if (interruptedWrites > 0) {
            --interruptedWrites;
            return EINTR;
        }
        return FileLayer::write(fd, data, std::min(size, maxChunk), written);
    }
    int reserve(int fd, size_t size) override {
        return failAt == Step::Reserve ? error : FileLayer::reserve(fd, size);
    }
    int sync(int fd) override { return failAt == Step::Sync ? error : FileLayer::sync(fd); }
    int close(int fd) override {
        // The descriptor is really closed even when a failure is to be reported, so a failing test
        // does not leak it.
        int err = FileLayer::close(fd);
        return failAt == Step::Close ? error : err;
    }
    int rename(const std::string& from, const std::string& to) override {
        return failAt == Step::Rename ? error : FileLayer::rename(from, to);
    }
    int remove(const std::string& path) override {
        return failAt == Step::Remove ? error : FileLayer::remove(path);
    }
    int syncFolder(const std::string& folder) override {
        return failAt == Step::SyncFolder ? error : FileLayer::syncFolder(folder);
    }
};

}  // namespace mw::test

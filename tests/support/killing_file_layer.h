#pragma once
#include <cerrno>
#include <cstdint>

#include "platform/storage/atomic_file.h"

namespace mw::test {

// The game's file layer as a kill leaves it: the first `allowed` system calls happen, and from
// then on nothing reaches the disk (each call fails and does nothing; a file is still closed, as
// the kernel closes a dead process's files). In place of FileLayer::system() while it lives.
class KillingFileLayer : public FileLayer {
public:
    explicit KillingFileLayer(int allowed) : allowed_(allowed) { FileLayer::replaceSystem(this); }
    ~KillingFileLayer() override { FileLayer::replaceSystem(nullptr); }
    KillingFileLayer(const KillingFileLayer&) = delete;
    KillingFileLayer& operator=(const KillingFileLayer&) = delete;

    // The calls made (or refused) so far.
    int calls() const { return calls_; }
    bool killed() const { return calls_ > allowed_; }

    int openForWrite(const std::string& path, int& fd) override {
        return alive() ? FileLayer::openForWrite(path, fd) : EIO;
    }
    int write(int fd, const uint8_t* data, size_t size, size_t& written) override {
        return alive() ? FileLayer::write(fd, data, size, written) : EIO;
    }
    int sync(int fd) override { return alive() ? FileLayer::sync(fd) : EIO; }
    int close(int fd) override {
        const bool live = alive();
        const int err = FileLayer::close(fd);
        return live ? err : EIO;
    }
    int rename(const std::string& from, const std::string& to) override {
        return alive() ? FileLayer::rename(from, to) : EIO;
    }
    int remove(const std::string& path) override { return alive() ? FileLayer::remove(path) : EIO; }
    int syncFolder(const std::string& folder) override {
        return alive() ? FileLayer::syncFolder(folder) : EIO;
    }
    int link(const std::string& from, const std::string& to) override {
        return alive() ? FileLayer::link(from, to) : EIO;
    }

private:
    bool alive() { return ++calls_ <= allowed_; }
    int allowed_;
    int calls_ = 0;
};

}  // namespace mw::test

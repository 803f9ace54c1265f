// moonward-save: look into and write progress files, for backups, tests and CI.
//   moonward-save dump FILE          one JSON line, or why the file cannot be read (exit 1)
//   moonward-save write JSON_FILE OUT  writes the record as the game saves it
//   moonward-save export DATA_DIR OUT  everything the player owns as one file (the web page's export)
//   moonward-save import FILE DATA_DIR stores such a file (or a bare s.ave) in a data folder
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/atomic_file.h"
#include "platform/storage/data_folder_lock.h"
#include "record/money_and_stuff_json.h"
#include "record/progress_bundle.h"
#include "record/progress_file.h"

namespace {

constexpr size_t kMaxJsonBytes = 1 << 20;

int usage() {
    std::fprintf(stderr,
                 "usage: moonward-save dump FILE\n"
                 "       moonward-save write JSON_FILE OUT\n"
                 "       moonward-save export DATA_DIR OUT\n"
                 "       moonward-save import FILE DATA_DIR\n");
    return 2;
}

// The format allows fewer than no coins, and the game reads them as they are; a person looking
// at a backup should still hear of it.
void warnAboutCoins(const std::string& where, const mw::MoneyAndStuff& record) {
    if (record.total_money < 0)
        std::fprintf(stderr, "moonward-save: warning: %s: the record has negative coins (%d)\n",
                     where.c_str(), static_cast<int>(record.total_money));
    if (record.exp < 0)
        std::fprintf(stderr,
                     "moonward-save: warning: %s: the record has negative experience (%g); the game reads "
                     "it as 0\n",
                     where.c_str(), record.exp);
}

// A record the game would refuse to read is not worth writing: the bytes must read back as the
// same record, within the reader's limits.
std::string unreadableAsWritten(const std::vector<uint8_t>& bytes, const mw::MoneyAndStuff& record) {
    if (bytes.empty()) return "the record could not be encoded";
    if (bytes.size() > mw::kMaxProgressFileBytes)
        return "the record takes " + std::to_string(bytes.size()) + " bytes, more than the game reads (" +
               std::to_string(mw::kMaxProgressFileBytes) + ")";
    const mw::DecodedProgress back = mw::decodeProgress(bytes);
    if (back.status != mw::DecodedProgress::Status::Record)
        return "the game could not read it back: " + back.error;
    if (!(back.record == record)) return "the game would read it back differently";
    return {};
}

int dump(const std::string& path) {
    mw::ProgressRead read = mw::readProgressFile(path);
    switch (read.status) {
        case mw::ProgressRead::Status::Record:
            warnAboutCoins(path, read.record);
            std::printf("%s\n", mw::progressJson(read.record).c_str());
            return 0;
        case mw::ProgressRead::Status::NoRecord:
            std::printf("%s\n", mw::noProgressJson().c_str());
            return 0;
        case mw::ProgressRead::Status::Missing:
        case mw::ProgressRead::Status::Damaged:
        case mw::ProgressRead::Status::Unreadable:
            break;
    }
    std::fprintf(stderr, "moonward-save: %s: not a readable progress file: %s\n", path.c_str(),
                 read.error.c_str());
    return 1;
}

// The JSON as a file, or from a pipe or a terminal (/dev/stdin, a process substitution), which
// are read to their end within the same bound.
mw::FileRead readInput(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)))
        return mw::readWholeFile(path, kMaxJsonBytes);
    mw::FileRead read;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        read.error = "cannot open " + path + ": " + std::strerror(errno);
        return read;
    }
    char chunk[16384];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0 && read.bytes.size() <= kMaxJsonBytes)
        read.bytes.insert(read.bytes.end(), chunk, chunk + n);
    const bool failed = std::ferror(in);
    std::fclose(in);
    if (failed) {
        read.error = "cannot read " + path;
    } else if (read.bytes.size() > kMaxJsonBytes) {
        read.status = mw::FileRead::Status::TooLarge;
        read.error = path + " is larger than " + std::to_string(kMaxJsonBytes) + " bytes";
    } else {
        read.status = mw::FileRead::Status::Ok;
    }
    return read;
}

int write(const std::string& jsonPath, const std::string& out) {
    mw::FileRead file = readInput(jsonPath);
    if (file.status != mw::FileRead::Status::Ok) {
        std::fprintf(stderr, "moonward-save: %s\n", file.error.c_str());
        return 1;
    }
    std::string_view text(reinterpret_cast<const char*>(file.bytes.data()), file.bytes.size());
    mw::ParsedProgressJson parsed = mw::parseProgressJson(text);
    if (!parsed.ok) {
        std::fprintf(stderr, "moonward-save: %s: %s\n", jsonPath.c_str(), parsed.error.c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes =
        parsed.noRecord ? mw::encodeNoProgress() : mw::encodeProgress(parsed.record);
    if (!parsed.noRecord) {
        if (const std::string why = unreadableAsWritten(bytes, parsed.record); !why.empty()) {
            std::fprintf(stderr, "moonward-save: %s: not written: %s\n", jsonPath.c_str(), why.c_str());
            return 1;
        }
        warnAboutCoins(jsonPath, parsed.record);
    }
    // A game holding the folder would write its own record over this one: the folder's lock
    // (where there is one) is held for the write, and refused while a game has it.
    std::optional<mw::DataFolderLock> lock;
    if (mw::fileExists(mw::folderOf(out) + "/moonward.lock")) {
        lock.emplace(mw::folderOf(out));
        if (lock->status() == mw::DataFolderLock::Status::HeldElsewhere) {
            std::fprintf(stderr, "moonward-save: %s: not written: %s; close the game first\n", out.c_str(),
                         lock->error().c_str());
            return 1;
        }
    }
    // Refuses an output that is there and is not a regular file (a device node, a link).
    mw::FileResult saved = mw::writeFileAtomically(out, bytes);
    if (!saved) {
        std::fprintf(stderr, "moonward-save: %s\n", saved.error.c_str());
        return 1;
    }
    return 0;
}

int exportBundle(const std::string& folder, const std::string& out) {
    const mw::ParsedProgressBundle read = mw::readProgressBundle(folder);
    if (!read.bundle) {
        std::fprintf(stderr, "moonward-save: %s: %s\n", folder.c_str(), read.error.c_str());
        return 1;
    }
    const std::string text = mw::progressBundleText(*read.bundle);
    const mw::FileResult saved =
        mw::writeFileAtomically(out, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    if (!saved) {
        std::fprintf(stderr, "moonward-save: %s\n", saved.error.c_str());
        return 1;
    }
    return 0;
}

// The game must not be running on that folder: its lock says so.
int importBundle(const std::string& path, const std::string& folder) {
    const mw::FileRead file = mw::readWholeFile(path, mw::kMaxProgressBundleBytes);
    if (file.status != mw::FileRead::Status::Ok) {
        std::fprintf(stderr, "moonward-save: %s: %s\n", path.c_str(),
                     file.error.empty() ? "cannot be read" : file.error.c_str());
        return 1;
    }
    const mw::ParsedProgressBundle parsed = mw::parseProgressBundle(file.bytes);
    if (!parsed.bundle) {
        std::fprintf(stderr, "moonward-save: %s: not imported, nothing changed: %s\n", path.c_str(),
                     parsed.error.c_str());
        return 1;
    }
    if (parsed.bundle->record) warnAboutCoins(path, *parsed.bundle->record);
    const mw::DataFolderLock lock(folder);
    if (lock.status() == mw::DataFolderLock::Status::HeldElsewhere) {
        std::fprintf(stderr, "moonward-save: %s: a game is playing on this folder: close it first\n",
                     folder.c_str());
        return 1;
    }
    if (const std::string error = mw::storeProgressBundle(*parsed.bundle, folder); !error.empty()) {
        std::fprintf(stderr, "moonward-save: %s: %s\n", folder.c_str(), error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    std::string_view command = argv[1];
    if (command == "dump" && argc == 3) return dump(argv[2]);
    if (command == "write" && argc == 4) return write(argv[2], argv[3]);
    if (command == "export" && argc == 4) return exportBundle(argv[2], argv[3]);
    if (command == "import" && argc == 4) return importBundle(argv[2], argv[3]);
    return usage();
}

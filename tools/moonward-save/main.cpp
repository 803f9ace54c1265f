// moonward-save: look into and write progress files, for backups, tests and CI.
//   moonward-save dump FILE          one JSON line, or why the file cannot be read (exit 1)
//   moonward-save write JSON_FILE OUT  writes the record as the game saves it
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/storage/atomic_file.h"
#include "progress/money_and_stuff_json.h"
#include "progress/progress_file.h"

namespace {

constexpr size_t kMaxJsonBytes = 1 << 20;

int usage() {
    std::fprintf(stderr,
                 "usage: moonward-save dump FILE\n"
                 "       moonward-save write JSON_FILE OUT\n");
    return 2;
}

int dump(const std::string& path) {
    mw::ProgressRead read = mw::readProgressFile(path);
    switch (read.status) {
        case mw::ProgressRead::Status::Record:
            std::printf("%s\n", mw::progressJson(read.record).c_str());
            return 0;
        case mw::ProgressRead::Status::NoRecord:
            std::printf("%s\n", mw::noProgressJson().c_str());
            return 0;
        case mw::ProgressRead::Status::Missing:
        case mw::ProgressRead::Status::Unreadable:
            break;
    }
    std::fprintf(stderr, "moonward-save: %s: not a readable progress file: %s\n", path.c_str(),
                 read.error.c_str());
    return 1;
}

int write(const std::string& jsonPath, const std::string& out) {
    mw::FileRead file = mw::readWholeFile(jsonPath, kMaxJsonBytes);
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
    mw::FileResult saved = parsed.noRecord ? mw::writeFileAtomically(out, mw::encodeNoProgress())
                                           : mw::writeProgressFile(out, parsed.record);
    if (!saved) {
        std::fprintf(stderr, "moonward-save: %s\n", saved.error.c_str());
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
    return usage();
}

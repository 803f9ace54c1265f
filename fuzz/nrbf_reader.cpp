// Fuzz target: the object stream reader and the progress record read from it, as the game
// reads a progress file. Besides not crashing, what is read must write back and read again.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/storage/nrbf/reader.h"
#include "platform/storage/nrbf/writer.h"
#include "record/money_and_stuff.h"
#include "record/money_and_stuff_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);

    // Any stream the general reader takes, its writer writes, and that reads again.
    mw::nrbf::ReadResult read = mw::nrbf::readStream(bytes, mw::progressReadOptions());
    if (read.graph) {
        mw::nrbf::WriteResult written = mw::nrbf::writeStream(*read.graph);
        if (!written.ok()) std::abort();
        if (!mw::nrbf::readStream(written.bytes, mw::progressReadOptions()).graph) std::abort();
    } else if (read.error.empty()) {
        std::abort();  // a refusal always says why
    }

    mw::DecodedProgress progress = mw::decodeProgress(bytes);
    if (progress.status == mw::DecodedProgress::Status::Invalid && progress.error.empty()) std::abort();
    if (progress.status == mw::DecodedProgress::Status::Record) {
        // A record we read, we write; that reads back to a record that writes the same bytes.
        std::vector<uint8_t> encoded = mw::encodeProgress(progress.record);
        mw::DecodedProgress again = mw::decodeProgress(encoded);
        if (again.status != mw::DecodedProgress::Status::Record) std::abort();
        if (mw::encodeProgress(again.record) != encoded) std::abort();
        (void)mw::progressJson(progress.record);
    }
    return 0;
}

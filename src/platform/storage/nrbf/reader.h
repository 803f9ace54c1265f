#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/nrbf/object_model.h"

namespace mw::nrbf {

// Caps that keep a hostile stream from costing more than a small, fixed amount of memory and
// time. Every length and count in a stream is also checked against the bytes that remain.
struct ReaderLimits {
    int maxDepth = 32;            // class records nested inline inside members or elements
    size_t maxValues = 1 << 18;   // members and array elements over the whole stream
    size_t maxObjects = 1 << 18;  // objects, strings and arrays over the whole stream
    int maxRank = 32;             // dimensions of one array
};

// A class record written without member types leaves its primitive members untagged; only
// knowing the class tells their types. A shape names the primitive members of one class, by
// its bare name (see bareTypeName). Members it does not name are read as records.
struct ClassShape {
    std::string bareName;
    std::vector<std::pair<std::string, PrimitiveType>> primitives;
};

struct ReadOptions {
    ReaderLimits limits;
    std::vector<ClassShape> shapes;
};

struct ReadResult {
    std::optional<Graph> graph;  // empty when the stream was refused
    std::string error;           // why it was refused, with the byte offset
    size_t consumed = 0;         // bytes up to and including the end record; the rest is ignored
};

// Reads one object graph: the header, any records in any order, the end record. Bytes after
// the end record are not looked at.
ReadResult readStream(std::span<const uint8_t> bytes, const ReadOptions& options = {});

}  // namespace mw::nrbf

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/storage/nrbf/object_model.h"

namespace mw::nrbf {

struct WriteResult {
    std::vector<uint8_t> bytes;
    std::string error;  // set when the graph cannot be written (a value that does not fit its type)
    bool ok() const { return error.empty(); }
};

// Writes a graph the way the reference serializer lays out its streams: the header, then the
// root and every object it references, breadth first, each referenced object in the order its
// reference was met; a library record just before the first class that needs it; member types
// always written; a class already written once is repeated as a short record pointing back at
// the first one; value-type objects and strings written inline where first met (value types
// under negative ids); one id counter shared by objects and libraries; single-dimension arrays
// of primitives, objects and strings in their short forms; runs of null elements folded.
WriteResult writeStream(const Graph& graph);

}  // namespace mw::nrbf

#include "platform/storage/nrbf/type_names.h"

namespace mw::nrbf {

// Brackets alternate: odd depths hold lists of generic arguments (or array ranks), even depths
// hold one argument "Type, Library...". A comma at an even depth starts the library part, which
// runs to the bracket that closes that depth.
std::string bareTypeName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    int depth = 0;
    size_t i = 0;
    while (i < name.size()) {
        char c = name[i];
        if (c == '[') {
            ++depth;
        } else if (c == ']') {
            --depth;
        } else if (c == ',' && depth > 0 && depth % 2 == 0) {
            // Skip to the bracket closing this depth, stepping over nested brackets.
            int inner = 0;
            while (i < name.size()) {
                char d = name[i];
                if (d == '[') ++inner;
                if (d == ']') {
                    if (inner == 0) break;
                    --inner;
                }
                ++i;
            }
            continue;
        }
        out.push_back(c);
        ++i;
    }
    return out;
}

}  // namespace mw::nrbf

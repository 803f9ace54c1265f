#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

namespace mw::layers {

// The table of src/include-layers.txt: the layers of the source tree, which files each holds
// (a folder, or single files that sit lower than the rest of their folder), which layers each may
// include, and the single includes that still go against it.
struct LayerTable {
    struct Layer {
        std::string name;
        std::vector<std::string> paths;  // "folder/" or "folder/file.h", under src/
        std::set<std::string> mayInclude;
    };
    std::vector<Layer> layers;
    std::set<std::pair<std::string, std::string>> exceptions;  // (file, included header)
    std::vector<std::string> errors;                           // lines the table could not read
};

LayerTable readLayerTable(const std::string& text);

// The layer of a file under src/: the one whose path matches it longest; empty when none does.
std::string layerOf(const LayerTable& table, const std::string& file);

// One include between two files under src/.
struct Include {
    std::string file;
    std::string header;
};

// Every break of the table: an include a layer may not make, a file of no layer, a cycle in the
// table's own arrows, an exception that no longer happens.
std::vector<std::string> checkIncludes(const LayerTable& table, const std::vector<std::string>& files,
                                       const std::vector<Include>& includes);

}  // namespace mw::layers

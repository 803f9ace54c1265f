#include "layers/include_layers.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace mw::layers {

namespace {

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

LayerTable readLayerTable(const std::string& text) {
    LayerTable table;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::vector<std::string> w = words(line);
        if (w.empty()) continue;
        const std::string where = "include-layers.txt:" + std::to_string(number) + ": ";
        if (w[0] == "layer" && w.size() >= 4) {
            LayerTable::Layer layer{w[1], {}, {}};
            std::size_t i = 2;
            for (; i < w.size() && w[i] != ":"; ++i) layer.paths.push_back(w[i]);
            if (i == w.size() || layer.paths.empty()) {
                table.errors.push_back(where + "a layer is: layer NAME PATH... : LAYER...");
                continue;
            }
            for (++i; i < w.size(); ++i) layer.mayInclude.insert(w[i]);
            table.layers.push_back(std::move(layer));
        } else if (w[0] == "up" && w.size() == 3) {
            table.exceptions.insert({w[1], w[2]});
        } else {
            table.errors.push_back(where + "neither a layer nor an include up: " + line);
        }
    }
    return table;
}

std::string layerOf(const LayerTable& table, const std::string& file) {
    std::string found;
    std::size_t longest = 0;
    for (const LayerTable::Layer& layer : table.layers)
        for (const std::string& path : layer.paths) {
            const bool folder = !path.empty() && path.back() == '/';
            const bool match = folder ? file.starts_with(path) : file == path;
            if (match && path.size() > longest) {
                longest = path.size();
                found = layer.name;
            }
        }
    return found;
}

std::vector<std::string> checkIncludes(const LayerTable& table, const std::vector<std::string>& files,
                                       const std::vector<Include>& includes) {
    std::vector<std::string> errors = table.errors;
    std::map<std::string, const LayerTable::Layer*> byName;
    for (const LayerTable::Layer& layer : table.layers)
        if (!byName.emplace(layer.name, &layer).second)
            errors.push_back("the layer " + layer.name + " is named twice");
    for (const LayerTable::Layer& layer : table.layers)
        for (const std::string& below : layer.mayInclude)
            if (!byName.count(below))
                errors.push_back("the layer " + layer.name + " names no layer " + below);

    // The table's own arrows go one way: no layer reaches itself again through others.
    std::map<std::string, int> state;  // 1: on the path being walked, 2: done
    std::vector<std::string> path;
    std::function<void(const std::string&)> walk = [&](const std::string& name) {
        state[name] = 1;
        path.push_back(name);
        if (auto it = byName.find(name); it != byName.end())
            for (const std::string& below : it->second->mayInclude) {
                if (state[below] == 1) {
                    std::string cycle;
                    for (auto p = std::find(path.begin(), path.end(), below); p != path.end(); ++p)
                        cycle += *p + " -> ";
                    errors.push_back("the layers include each other: " + cycle + below);
                } else if (state[below] == 0) {
                    walk(below);
                }
            }
        path.pop_back();
        state[name] = 2;
    };
    for (const LayerTable::Layer& layer : table.layers)
        if (state[layer.name] == 0) walk(layer.name);

    for (const std::string& file : files)
        if (layerOf(table, file).empty()) errors.push_back(file + " is in no layer of the table");

    std::set<std::pair<std::string, std::string>> seen;
    for (const Include& inc : includes) {
        const std::string from = layerOf(table, inc.file), to = layerOf(table, inc.header);
        if (from.empty() || to.empty() || from == to) continue;
        if (table.exceptions.count({inc.file, inc.header})) {
            seen.insert({inc.file, inc.header});
            continue;
        }
        if (!byName.at(from)->mayInclude.count(to))
            errors.push_back(inc.file + " includes " + inc.header + ": " + from + " may not include " + to);
    }
    for (const auto& [file, header] : table.exceptions)
        if (!seen.count({file, header}))
            errors.push_back("the include up " + file + " -> " + header +
                             " no longer happens (or is allowed now): take it out of the table");
    return errors;
}

}  // namespace mw::layers

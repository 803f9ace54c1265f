/*
 * Holds the source tree to a table of layers, which says what each layer of folders and files may
 * include. One test walks the real tree, gathers its quoted includes and reports what the check
 * finds; the other gives small tables and include lists to the same check. Both go through
 * readLayerTable first, then checkIncludes, which returns its findings as a list of messages,
 * empty when all is well.
 */
#include "layers/include_layers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace mw::layers {
namespace {

std::string read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The game's source tree keeps to src/include-layers.txt.
TEST(IncludeLayers, TheSourceTreeKeepsToItsTable) {
    const std::filesystem::path src = std::filesystem::path(MOONWARD_SOURCE_DIR) / "src";
    const LayerTable table = readLayerTable(read(src / "include-layers.txt"));
    // A file that cannot be opened reads as an empty string, without an error, so the test stops
    // here if no layer was read.
    ASSERT_FALSE(table.layers.empty());
    std::vector<std::string> files;
    std::vector<Include> includes;
    // Group 1 is the path between the quotes; includes in angle brackets do not match.
    const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        // Forward slashes on every platform, relative to src, to match the way includes and the
        // table spell paths.
        const std::string file = std::filesystem::relative(entry.path(), src).generic_string();
        files.push_back(file);
        std::istringstream lines(read(entry.path()));
        std::smatch m;
        for (std::string line; std::getline(lines, line);)
            if (std::regex_search(line, m, include) && std::filesystem::exists(src / m[1].str()))
                includes.push_back({file, m[1].str()});
    }
    // ADD_FAILURE does not end the test, so one run lists every error.
    for (const std::string& error : checkIncludes(table, files, includes)) ADD_FAILURE() << error;
}

TEST(IncludeLayers, WhatTheCheckRefuses) {
    const std::string layers =
        "layer low  low/ : \n"
        "layer mid  mid/ mid-up/top_data.h : low\n"
        "layer top  top/ : mid low\n";
    struct Case {
        const char* what;
        std::string table;
        std::vector<Include> includes;
        std::string error;  // part of the one error expected; empty: none
    };
    const Case cases[] = {
        {"down is fine", layers, {{"top/a.cpp", "low/b.h"}, {"mid/a.cpp", "low/b.h"}}, ""},
        {"a file may sit lower than its folder",
         layers,
         {{"low/a.cpp", "low/b.h"}, {"mid/a.cpp", "mid-up/top_data.h"}},
         ""},
        {"up is refused", layers, {{"low/a.cpp", "mid/b.h"}}, "low may not include mid"},
        {"a listed include up passes", layers + "up low/a.cpp mid/b.h\n", {{"low/a.cpp", "mid/b.h"}}, ""},
        {"a listed include that went is stale", layers + "up low/a.cpp mid/b.h\n", {}, "no longer happens"},
        {"layers that include each other", "layer a a/ : b\nlayer b b/ : a\n", {}, "include each other"},
        {"a cycle through three",
         layers + "layer a a/ : b\nlayer b b/ : c\nlayer c c/ : top a\n",
         {},
         "include each other"},
        {"a file in no layer", layers, {{"elsewhere/a.cpp", "low/b.h"}}, "in no layer"},
        {"a line of no kind", layers + "lair top top/\n", {}, "neither a layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const LayerTable table = readLayerTable(c.table);
        // Only the including files are listed; a case without includes checks the table alone.
        std::vector<std::string> files;
        for (const Include& inc : c.includes) files.push_back(inc.file);
        const std::vector<std::string> errors = checkIncludes(table, files, c.includes);
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors[0]);
        } else {
            // Exactly one error: the cycle a, b, c is reported once, not once per layer. The
            // assertion also guards errors[0] below.
            ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "none" : errors[0]);
            EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        }
    }
}

}  // namespace
}  // namespace mw::layers

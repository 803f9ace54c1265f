// moonward-icons: writes the game's icon, drawn by its own art code, as the PNG files an
// install puts in the desktop's icon theme.
//   moonward-icons DIR          writes DIR/64x64/apps/NAME.png ... DIR/512x512/apps/NAME.png
//   moonward-icons --web DIR    writes the web page's icons into DIR (see web_icons.h)
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include "platform/storage/atomic_file.h"
#include "png_encoding.h"
#include "scenes/art/game_icon.h"
#include "web_icons.h"

#ifndef MOONWARD_APP_ID
#define MOONWARD_APP_ID "moonward"
#endif

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--web") {
        const std::string error = mw::writeWebIcons(argv[2]);
        if (error.empty()) return 0;
        std::fprintf(stderr, "moonward-icons: %s\n", error.c_str());
        return 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: moonward-icons DIR | --web DIR\n");
        return 2;
    }
    for (int size : {64, 128, 256, 512}) {
        const std::string side = std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / (side + "x" + side) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        const mw::SpriteRef icon = mw::gameIcon(size);
        const std::vector<std::uint8_t> png = icon ? mw::encodePng(*icon) : std::vector<std::uint8_t>{};
        const std::string path = (folder / (std::string(MOONWARD_APP_ID) + ".png")).string();
        if (png.empty()) {
            std::fprintf(stderr, "moonward-icons: the %s-pixel icon could not be encoded\n", side.c_str());
            return 1;
        }
        const mw::FileResult written = mw::writeFileAtomically(path, std::span(png.data(), png.size()));
        if (!written) {
            std::fprintf(stderr, "moonward-icons: %s not written: %s\n", path.c_str(), written.error.c_str());
            return 1;
        }
    }
    return 0;
}

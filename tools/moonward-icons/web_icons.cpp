/*
 * Draws the game's icon at the sizes a web page needs and stores each as a file. The plain icons
 * go straight from drawing to PNG, the maskable and touch icons are first laid on the night blue,
 * and the tab icon's PNG is wrapped in an ICO container. The steps run in a fixed order and the
 * first failure ends them with its text, so files written before it stay in the folder.
 */
#include "web_icons.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <span>

#include "platform/storage/atomic_file.h"
#include "png_encoding.h"
#include "scenes/art/game_icon.h"

namespace mw {
namespace {

// The page's night blue (its theme colour): the ground of the icons that must be opaque.
constexpr std::uint32_t kNight = 0x14123A;

// The ICO format stores its numbers low byte first, and shifting gives that order on any machine:
// 22 in 4 bytes becomes 22, 0, 0, 0. At most 4 bytes may be asked for, as a shift by 32 or more is
// undefined for this type.
void putLittleEndian(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Returns an empty text on success, so callers test the result with empty() and pass anything else
// on.
std::string writePng(const std::filesystem::path& path, const Sprite& sprite) {
    const std::vector<std::uint8_t> png = encodePng(sprite);
    if (png.empty()) return path.string() + " could not be encoded";
    const FileResult written = writeFileAtomically(path.string(), std::span(png.data(), png.size()));
    return written ? std::string() : path.string() + " not written: " + written.error;
}

}  // namespace

Sprite iconOnBackground(const Sprite& icon, int size, std::uint32_t background) {
    Sprite out;
    out.name = icon.name + "-opaque";
    out.width = out.height = size;
    // The cast comes first so that the whole product is worked out in size_t rather than int.
    out.rgba.resize(static_cast<std::size_t>(size) * size * 4);
    const float bg[3] = {static_cast<float>((background >> 16) & 0xFF),
                         static_cast<float>((background >> 8) & 0xFF), static_cast<float>(background & 0xFF)};
    const int drawn = icon.width;
    // One offset serves both axes, which takes a square icon. An icon larger than the square gives
    // a negative offset, and its middle part is shown.
    const int offset = (size - drawn) / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            std::uint8_t* px = &out.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            const int ix = x - offset, iy = y - offset;
            // Outside the icon the alpha stays 0, so the blend below yields the bare background.
            float a = 0, src[3] = {0, 0, 0};
            if (ix >= 0 && iy >= 0 && ix < icon.width && iy < icon.height) {
                const std::uint8_t* s = &icon.rgba[(static_cast<std::size_t>(iy) * icon.width + ix) * 4];
                a = s[3] / 255.0f;
                for (int c = 0; c < 3; ++c) src[c] = s[c];
            }
            // The colours are blended as straight, not premultiplied, alpha. White at alpha 128
            // over a blue of 58 gives 255 x 0.502 + 58 x 0.498, rounded to 157.
            for (int c = 0; c < 3; ++c)
                px[c] = static_cast<std::uint8_t>(std::lround(src[c] * a + bg[c] * (1.0f - a)));
            px[3] = 255;
        }
    }
    return out;
}

// The size must be the side of the PNG passed in, since it is written to the entry without being
// compared with the image.
std::vector<std::uint8_t> icoHoldingPng(const std::vector<std::uint8_t>& png, int size) {
    std::vector<std::uint8_t> out;
    putLittleEndian(out, 0, 2);  // reserved
    putLittleEndian(out, 1, 2);  // an icon
    putLittleEndian(out, 1, 2);  // one image
    // The field is one byte wide, and the format uses 0 to mean 256; a side of 32 is stored as it
    // is.
    const std::uint8_t side = size >= 256 ? 0 : static_cast<std::uint8_t>(size);
    out.insert(out.end(), {side, side, 0, 0});  // width, height, no palette, reserved
    putLittleEndian(out, 1, 2);                 // colour planes
    putLittleEndian(out, 32, 2);                // bits a pixel
    putLittleEndian(out, static_cast<std::uint32_t>(png.size()), 4);
    // The offset counts from the start of the file: 6 bytes of header and 16 of entry put the
    // image at byte 22.
    putLittleEndian(out, 6 + 16, 4);  // the image follows the one entry
    out.insert(out.end(), png.begin(), png.end());
    return out;
}

std::string writeWebIcons(const std::string& folder) {
    const std::filesystem::path dir(folder);
    std::error_code ec;
    // With an error code passed in, a failure here does not throw; a folder that already exists is
    // not an error.
    std::filesystem::create_directories(dir, ec);
    for (int size : {192, 512}) {
        const SpriteRef icon = gameIcon(size);
        if (!icon) return "the icon could not be drawn";
        if (std::string error = writePng(dir / ("icon-" + std::to_string(size) + ".png"), *icon);
            !error.empty())
            return error;
    }
    // A maskable icon keeps what matters within the middle 80 % circle: the emblem at 76 %.
    const SpriteRef small = gameIcon(390);
    if (!small) return "the icon could not be drawn";
    // The drawing sits (512 - 390) / 2 = 61 pixels in from each edge; the circle is about 410
    // pixels across.
    if (std::string error = writePng(dir / "icon-maskable-512.png", iconOnBackground(*small, 512, kNight));
        !error.empty())
        return error;
    // A phone's home screen shows a clear pixel black: the touch icon is opaque.
    const SpriteRef touch = gameIcon(160);
    if (!touch) return "the icon could not be drawn";
    // Leaves a border of 10 pixels on each side, (180 - 160) / 2.
    if (std::string error = writePng(dir / "apple-touch-icon.png", iconOnBackground(*touch, 180, kNight));
        !error.empty())
        return error;
    // Encoded here and not through writePng, because the bytes must be wrapped before they are
    // stored. A failed drawing and a failed encoding both end as empty bytes and share one
    // message.
    const SpriteRef tab = gameIcon(32);
    const std::vector<std::uint8_t> png = tab ? encodePng(*tab) : std::vector<std::uint8_t>{};
    if (png.empty()) return "the 32-pixel icon could not be encoded";
    const std::vector<std::uint8_t> ico = icoHoldingPng(png, 32);
    const FileResult written =
        writeFileAtomically((dir / "favicon.ico").string(), std::span(ico.data(), ico.size()));
    return written ? std::string() : "favicon.ico not written: " + written.error;
}

}  // namespace mw

#include "scenes/art/art_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/storage/atomic_file.h"
#include "scenes/art/game_art.h"
#include "support/damaged_copies.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

SpriteRef picture(const std::string& name, int w, int h, float scale, std::uint8_t seed) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->width = w;
    s->height = h;
    s->scale = scale;
    s->edgesFilled = seed % 2 == 0;
    s->rgba.resize(static_cast<std::size_t>(w * h * 4));
    for (std::size_t i = 0; i < s->rgba.size(); ++i) s->rgba[i] = static_cast<std::uint8_t>(seed + i * 7);
    return s;
}

void expectSame(const Sprite& a, const Sprite& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_FLOAT_EQ(a.scale, b.scale);
    EXPECT_EQ(a.edgesFilled, b.edgesFilled);
    EXPECT_EQ(a.rgba, b.rgba);
}

TEST(ArtCache, PicturesComeBackAsTheyWentIn) {
    const std::vector<SpriteRef> pictures{picture("skin0", 5, 3, 1.f, 1), picture("moon", 2, 7, 0.5f, 2)};
    const auto bytes = art_cache::encode("build 1 scale 4/8", pictures);
    const art_cache::Decoded back = art_cache::decode(bytes, "build 1 scale 4/8");
    ASSERT_TRUE(back.ok()) << back.error;
    ASSERT_EQ(back.pictures.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) expectSame(*back.pictures[i], *pictures[i]);
}

TEST(ArtCache, ADamagedForeignOrCutFileIsRefusedWhole) {
    const std::vector<SpriteRef> pictures{picture("a", 4, 4, 1.f, 3), picture("b", 3, 2, 0.25f, 4)};
    const auto good = art_cache::encode("key", pictures);
    std::vector<test::DamagedCopy> cases = test::damagedCopies(good);
    for (const test::DamagedCopy& k : cases) {
        const art_cache::Decoded d = art_cache::decode(k.bytes, k.key);
        EXPECT_FALSE(d.ok()) << k.what;
        EXPECT_TRUE(d.pictures.empty()) << k.what;
    }
}

class KeptArtBook : public ::testing::Test {
protected:
    std::string file() const { return tmp_.path() + "/art.book"; }
    test::TempFolder tmp_;
};

TEST_F(KeptArtBook, AWrittenBookIsReadBackPictureForPicture) {
    GameArt drawn = drawGameArt(0.125f);  // the smallest scale: quick, and every picture is there
    ASSERT_TRUE(writeArtBook(drawn, file(), "k").ok());
    std::optional<GameArt> read = readArtBook(file(), "k");
    ASSERT_TRUE(read);
    const auto a = pictureSlots(drawn), b = pictureSlots(*read);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        ASSERT_TRUE(*a[i] && *b[i]) << i;
        expectSame(**a[i], **b[i]);
    }
    // Every picture of the book has its place in the file: the book is its three lists and its
    // single pictures, and each single one is a slot of its own (one left out comes back empty).
    for (SpriteRef* slot : a) EXPECT_NE(*slot, nullptr);
    const std::size_t singles = (sizeof(GameArt) - 3 * sizeof(std::vector<SpriteRef>)) / sizeof(SpriteRef);
    EXPECT_EQ(a.size(), drawn.skins.size() + drawn.jumpers.size() + drawn.signs.size() + singles);
    EXPECT_EQ(std::set<SpriteRef*>(a.begin(), a.end()).size(), a.size());
    EXPECT_FALSE(readArtBook(file(), "another build"));
}

TEST_F(KeptArtBook, AMissingDamagedOrIncompleteFileIsDrawnAfresh) {
    EXPECT_FALSE(readArtBook(file(), "k"));  // none yet
    // A well-formed file with too few pictures for the book.
    const auto few =
        art_cache::encode("k", {std::make_shared<Sprite>(Sprite{"white", 1, 1, {255, 255, 255, 255}})});
    ASSERT_TRUE(writeFileAtomically(file(), few).ok());
    EXPECT_FALSE(readArtBook(file(), "k"));
    // A whole book with one byte of its pixels changed on the disk.
    GameArt drawn = drawGameArt(0.125f);
    ASSERT_TRUE(writeArtBook(drawn, file(), "k").ok());
    {
        std::fstream f(file(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(5000);
        f.put('\x7f');
    }
    EXPECT_FALSE(readArtBook(file(), "k"));
    // Something else at the path.
    std::filesystem::remove(file());
    std::filesystem::create_directory(file());
    EXPECT_FALSE(readArtBook(file(), "k"));
}

}  // namespace
}  // namespace mw

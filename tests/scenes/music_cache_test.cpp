/*
 * Checks that a tune survives being encoded, decoded and kept in a file, and that bytes unfit to
 * play are refused. tune() supplies a small clip whose numbers are easy to trace, and the damaged
 * cases are variations on it. The KeptMusic tests then go through the game's own music:
 * keepMusicIn() gives the file and key before gameMusic() is asked for the clip, and keepMusic()
 * writes it afterwards. The key given when decoding has to be the one used when encoding.
 */
#include "scenes/sounds/music_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/atomic_file.h"
#include "scenes/sounds/game_sounds.h"
#include "support/damaged_copies.h"
#include "support/temp_folder.h"

namespace mw {
namespace {

// A short tune of three bars walked in an order, as floats the way it is made.
SoundClip tune() {
    SoundClip clip;
    clip.name = "tune";
    for (int i = 0; i < 900; ++i) clip.samples.push_back(0.8f * std::sin(0.05f * static_cast<float>(i)));
    // Sections are start and length in samples; these three cover 0 to 899 with no gap or overlap.
    clip.sections = {{0, 300}, {300, 300}, {600, 300}};
    // Entries are section indexes, and bar 2 comes twice, so 900 stored samples play as 1200.
    clip.order = {0, 2, 1, 2};
    return clip;
}

TEST(MusicCache, TheMusicComesBackAsItsSixteenBitSamplesBarsAndOrder) {
    const SoundClip made = tune();
    const auto bytes = music_cache::encode("build 1 music", made);
    // The last argument names the decoded clip, which is why "tune" comes back as "music".
    const music_cache::Decoded back = music_cache::decode(bytes, "build 1 music", "music");
    ASSERT_TRUE(back.ok()) << back.error;
    SoundClip compact = made;
    // Converts a copy, so made keeps its floats and its order for the later comparisons.
    compact.holdAsPcm();
    EXPECT_EQ(back.clip->name, "music");
    EXPECT_TRUE(back.clip->samples.empty());
    EXPECT_EQ(back.clip->pcm, compact.pcm);
    ASSERT_EQ(back.clip->sections.size(), 3u);
    EXPECT_EQ(back.clip->sections[2].start, 600u);
    EXPECT_EQ(back.clip->sections[2].length, 300u);
    EXPECT_EQ(back.clip->order, made.order);
    EXPECT_TRUE(back.clip->sequenced());
    // A clip already held as 16-bit samples is written as it is.
    EXPECT_EQ(music_cache::encode("build 1 music", compact), bytes);
}

TEST(MusicCache, ADamagedForeignCutOrImpossibleFileIsRefusedWhole) {
    const auto good = music_cache::encode("key", tune());
    std::vector<test::DamagedCopy> cases = test::damagedCopies(good);
    // Sealed as the game seals, yet impossible to play: refused before anything is played.
    SoundClip badOrder = tune();
    // With three bars the valid indexes are 0 to 2, so 3 is the first one out of range.
    badOrder.order = {0, 3};
    cases.push_back({"an order naming a bar it does not have", music_cache::encode("key", badOrder)});
    SoundClip badBar = tune();
    // 850 + 100 = 950, which runs 50 samples past the 900 there are.
    badBar.sections.push_back({850, 100});
    cases.push_back({"a bar past the samples", music_cache::encode("key", badBar)});
    SoundClip silent;
    cases.push_back({"no samples", music_cache::encode("key", silent)});
    for (const test::DamagedCopy& k : cases) {
        const music_cache::Decoded d = music_cache::decode(k.bytes, k.key, "music");
        EXPECT_FALSE(d.ok()) << k.what;
        // A refusal must leave no clip behind, or a caller could play part of a bad file.
        EXPECT_EQ(d.clip, nullptr) << k.what;
    }
}

class KeptMusic : public ::testing::Test {
protected:
    // Only a path: nothing exists there until a test creates it, inside a folder that is new for
    // each test.
    std::string file() const { return tmp_.path() + "/music.pcm"; }
    test::TempFolder tmp_;
};

TEST_F(KeptMusic, OnlyARegularFileIsRead) {
    const music_cache::Decoded none = music_cache::decodeFile(file(), "k", "music");
    EXPECT_FALSE(none.ok());
    EXPECT_TRUE(none.missing);
    ASSERT_TRUE(writeFileAtomically(tmp_.path() + "/real.pcm", music_cache::encode("k", tune())).ok());
    EXPECT_TRUE(music_cache::decodeFile(tmp_.path() + "/real.pcm", "k", "music").ok());
    std::filesystem::create_symlink(tmp_.path() + "/real.pcm", file());
    // The link's target was decoded with this same key just above, so the refusal is due to the
    // link itself.
    EXPECT_FALSE(music_cache::decodeFile(file(), "k", "music").ok());
    std::filesystem::remove(file());
    std::filesystem::create_directory(file());
    const music_cache::Decoded folder = music_cache::decodeFile(file(), "k", "music");
    EXPECT_FALSE(folder.ok());
    // Something is there, though unreadable as music, so it must not be reported as missing.
    EXPECT_FALSE(folder.missing);
}

// The first start makes the music and keeps it; the kept file holds exactly what plays.
TEST_F(KeptMusic, MadeMusicIsKeptForTheNextStart) {
    keepMusicIn(file(), "k");
    const SoundClipRef music = gameMusic();
    EXPECT_FALSE(musicWasKept());
    keepMusic();
    const music_cache::Decoded kept = music_cache::decodeFile(file(), "k", "music");
    ASSERT_TRUE(kept.ok()) << kept.error;
    EXPECT_EQ(kept.clip->pcm, music->pcm);
    EXPECT_EQ(kept.clip->order, music->order);
    EXPECT_EQ(kept.clip->sections.size(), music->sections.size());
}

// A later start plays the kept music rather than making it.
TEST_F(KeptMusic, KeptMusicIsPlayedInsteadOfMade) {
    ASSERT_TRUE(writeFileAtomically(file(), music_cache::encode("k", tune())).ok());
    keepMusicIn(file(), "k");
    makeGameMusicAhead();
    const SoundClipRef music = gameMusic();
    EXPECT_TRUE(musicWasKept());
    // 900 is the number of samples tune() stores, not the 1200 walked by its order, and it tells
    // the kept clip from a synthesized one.
    EXPECT_EQ(music->frames(), 900u);
    EXPECT_EQ(music->name, "music");
}

}  // namespace
}  // namespace mw

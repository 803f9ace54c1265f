#include "scenes/art/game_art.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>

#include "scenes/art/art_parts.h"
#include "scenes/art/game_icon.h"

namespace mw {

namespace {

// Every picture is drawn on its own canvas from constant data, so they can be drawn side by side;
// the book is complete when all helpers have finished.
void drawAll(const std::vector<std::function<void()>>& jobs) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    };
#ifdef MOONWARD_NO_THREADS
    const unsigned helpers = 0;
#else
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1u;
#endif
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
}

}  // namespace

GameArt drawGameArt() {
    using namespace art;
    GameArt book;
    book.skins.resize(kSkinCount);
    book.jumpers.resize(4);
    book.signs.resize(5);
    // Largest pictures first, so no helper is left with a big one at the end.
    std::vector<std::function<void()>> jobs = {
        [&] { book.backdropDay = backdropDaySprite(); },
        [&] { book.backdropNight = backdropNightSprite(); },
        [&] { book.skyGradient = skyGradientSprite(); },
        [&] { book.panel = panelSprite(); },
        [&] { book.floor = floorSprite(); },
        [&] { book.moon = moonSprite(); },
        [&] { book.logo = logoSprite(); },
    };
    for (int i = 0; i < 5; ++i)
        jobs.push_back([&book, i] { book.signs[static_cast<std::size_t>(i)] = signSprite(i); });
    for (int i = 0; i < 3; ++i) {
        jobs.push_back([&book, i] {
            book.cloudLeft[i] = cloudSprite(i, true);
            book.cloudRight[i] = cloudSprite(i, false);
        });
    }
    for (int i = 0; i < kSkinCount; i += 4) {
        jobs.push_back([&book, i] {
            for (int k = i; k < std::min(i + 4, kSkinCount); ++k)
                book.skins[static_cast<std::size_t>(k)] = skinSprite(k);
        });
    }
    jobs.push_back([&] {
        book.jumpers = {jumperSprite(hex(0x7EE0B6), "jumperMint"), jumperSprite(hex(0xFF8A7A), "jumperCoral"),
                        jumperSprite(hex(0xC39BFF), "jumperLilac"), jumperSprite(hex(0x4FA3FF), "jumperSky")};
        book.superJumper = superJumperSprite();
        book.coin = coinSprite();
        book.holeBarLeft = holeBarSprite(true);
        book.holeBarRight = holeBarSprite(false);
        book.asteroidLeft = asteroidSprite(true);
        book.asteroidRight = asteroidSprite(false);
    });
    jobs.push_back([&] {
        book.star = starSprite();
        book.softDot = softDotSprite();
        book.smokePuff = smokePuffSprite();
        book.spark = sparkSprite();
        book.buttonRound = buttonSprite(hex(0x3BA7F5), "buttonRound");
        book.buttonRoundWarm = buttonSprite(hex(0xFF8A3D), "buttonRoundWarm");
        book.buttonRoundGreen = buttonSprite(hex(0x34C98A), "buttonRoundGreen");
        book.buttonRoundDanger = buttonSprite(hex(0xE5484D), "buttonRoundDanger");
        book.arrowLeft = arrowSprite(true);
        book.arrowRight = arrowSprite(false);
        book.spinner = spinnerSprite();
        book.highlightRing = highlightRingSprite();
        book.exclamation = exclamationSprite();
        book.expBarBack = expBarBackSprite();
        book.expBarFill = expBarFillSprite();
        book.white = whiteSprite();
    });
    jobs.push_back([&] {
        book.iconSkins = iconSprite(Icon::Skins);
        book.iconLanguage = iconSprite(Icon::Language);
        book.iconHelp = iconSprite(Icon::Help);
        book.iconSound = iconSprite(Icon::Sound);
        book.iconSoundOff = iconSprite(Icon::SoundOff);
        book.iconMusic = iconSprite(Icon::Music);
        book.iconMusicOff = iconSprite(Icon::MusicOff);
        book.iconRestart = iconSprite(Icon::Restart);
        book.iconVideo = iconSprite(Icon::Video);
        book.iconCoins = iconSprite(Icon::Coins);
        book.iconBack = iconSprite(Icon::Back);
        book.iconClose = iconSprite(Icon::Close);
        book.iconPlay = iconSprite(Icon::Play);
        book.iconTrophy = iconSprite(Icon::Trophy);
        book.iconShake = iconSprite(Icon::Shake);
        book.iconShakeOff = iconSprite(Icon::ShakeOff);
        book.iconErase = iconSprite(Icon::Erase);
        book.iconLock = iconSprite(Icon::Lock);
    });
    drawAll(jobs);
    return book;
}

const GameArt& gameArt() {
    static const GameArt book = drawGameArt();
    return book;
}

SpriteRef gameIcon(int size) {
    return art::gameIconSprite(size);
}

}  // namespace mw

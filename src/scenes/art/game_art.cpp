/*
 * Fills one book with the game's pictures, either by drawing them on several threads or by reading
 * back a file kept from an earlier start. The first call of gameArt() makes the book and later
 * calls return that same one, so keepArtIn() and setArtScale() have to come before it.
 * keepArtBook() then saves a freshly drawn book for the next start. Reading and writing both go
 * through pictureSlots(), whose order ties each stored picture to its place in the book.
 */
#include "scenes/art/game_art.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include "platform/device/log.h"
#include "scenes/art/art_cache.h"
#include "scenes/art/art_parts.h"
#include "scenes/art/game_icon.h"

namespace mw {

namespace {

// Every picture is drawn on its own canvas from constant data, so they can be drawn side by side;
// the book is complete when all helpers have finished.
void drawAll(const std::vector<std::function<void()>>& jobs) {
    // Each thread takes its next job by raising this counter, so no job is run twice and a thread
    // that finishes early simply takes more. It ends above the job count, as each thread needs one
    // number too many to stop: 3 jobs on 2 threads leave it at 5.
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) jobs[i]();
    };
#ifdef MOONWARD_NO_THREADS
    const unsigned helpers = 0;
#else
    // hardware_concurrency() may return 0 when the number is unknown; the clamp makes that 1,
    // hence no helpers. One is taken off for the calling thread: 4 cores give 3 helpers, 16 give
    // 7.
    const unsigned helpers = std::clamp(std::thread::hardware_concurrency(), 1u, 8u) - 1u;
#endif
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
    // The calling thread works too, which is also what gets everything drawn when there are no
    // helpers.
    work();
    // The jobs write into the caller's variables by reference, so no thread may outlive this call.
    // Joining also makes their results visible to the caller.
    for (std::thread& t : threads) t.join();
}

constexpr float kSmallestScale = 0.125f;

// Scales go in eighths, upward: a screen between two is drawn for the larger, and the pictures'
// sizes in pixels stay whole at most of them.
float roundedScale(float scale) {
    // Written as a negation so that NaN, for which every comparison is false, also ends up at full
    // scale.
    if (!(scale > 0.f)) return 1.f;
    // 0.63 becomes 5.04 eighths, is raised to 6 and gives 0.75. The small amount taken off keeps a
    // scale that is a hair over an eighth through rounding error from jumping to the next one.
    return std::clamp(std::ceil(scale * 8.f - 1e-3f) / 8.f, kSmallestScale, 1.f);
}

// How much larger than its natural size the game shows a picture at most (on the 1080 x 1920
// screen): those keep more pixels on a small screen, so they are no softer than before.
struct ShownLarger {
    float skin = 2.6f;      // the middle of the skin carousel: 493 units for a 192-unit picture
    float particle = 2.7f;  // a star on the skin screen, sparks of a jump
    float button = 1.15f;   // the balls of the skin carousel
    float sign = 1.f, icon = 1.f;
};
constexpr ShownLarger kShownLarger;

// Read when the book is drawn, so a later change does not affect a book that already exists.
std::atomic<float> bookScale{1.f};

}  // namespace

GameArt drawGameArt(float scale) {
    using namespace art;
    scale = std::clamp(scale, kSmallestScale, 1.f);
    // Each picture at the book's scale, more for the few the game shows larger than their
    // natural size (see kShownLarger).
    auto at = [scale](float shownLarger) { return roundedScale(scale * shownLarger); };
    // At scale 0.5 this is 0.5, while buttons get 0.5 * 1.15 = 0.575, rounded up to 0.625, and
    // skins get 1.3, capped at 1.
    const float s = at(1.f);
    GameArt book;
    // The lists get their full size before any job starts. Skin and sign jobs then write only to
    // their own elements, so nothing is reallocated under another thread and no lock is needed.
    book.skins.resize(kSkinCount);
    book.jumpers.resize(4);
    book.signs.resize(5);
    // Largest pictures first, so no helper is left with a big one at the end.
    std::vector<std::function<void()>> jobs = {
        [&] { book.backdropDay = backdropDaySprite(); },
        [&] { book.backdropNight = backdropNightSprite(s); },
        [&] { book.skyGradient = skyGradientSprite(); },
        [&] { book.panel = panelSprite(s); },
        [&] { book.floor = floorSprite(s); },
        [&] { book.moon = moonSprite(s); },
        [&] { book.logo = logoSprite(s); },
    };
    // The index is captured by value, since the jobs run only after the loop is over; book, s and
    // at are still alive then and can be captured by reference.
    for (int i = 0; i < 5; ++i)
        jobs.push_back(
            [&, i] { book.signs[static_cast<std::size_t>(i)] = signSprite(i, at(kShownLarger.sign)); });
    for (int i = 0; i < 3; ++i) {
        jobs.push_back([&, i] {
            book.cloudLeft[i] = cloudSprite(i, true, s);
            book.cloudRight[i] = cloudSprite(i, false, s);
        });
    }
    // Four skins make one job, so the skins spread over the helpers in even portions; the inner
    // limit handles a count that is not a multiple of four.
    for (int i = 0; i < kSkinCount; i += 4) {
        jobs.push_back([&, i] {
            for (int k = i; k < std::min(i + 4, kSkinCount); ++k)
                book.skins[static_cast<std::size_t>(k)] = skinSprite(k, at(kShownLarger.skin));
        });
    }
    // Small pictures are bundled, as a job for each would be hardly worth handing out.
    jobs.push_back([&] {
        book.jumpers = {
            jumperSprite(hex(0x7EE0B6), "jumperMint", s), jumperSprite(hex(0xFF8A7A), "jumperCoral", s),
            jumperSprite(hex(0xC39BFF), "jumperLilac", s), jumperSprite(hex(0x4FA3FF), "jumperSky", s)};
        book.superJumper = superJumperSprite(s);
        book.coin = coinSprite(s);
        book.holeBarLeft = holeBarSprite(true, s);
        book.holeBarRight = holeBarSprite(false, s);
        book.asteroidLeft = asteroidSprite(true, s);
        book.asteroidRight = asteroidSprite(false, s);
    });
    jobs.push_back([&] {
        book.star = starSprite(at(kShownLarger.particle));
        book.softDot = softDotSprite(at(kShownLarger.particle));
        book.smokePuff = smokePuffSprite(at(kShownLarger.particle));
        book.spark = sparkSprite(at(kShownLarger.particle));
        book.buttonRound = buttonSprite(hex(0x3BA7F5), "buttonRound", at(kShownLarger.button));
        book.buttonRoundWarm = buttonSprite(hex(0xFF8A3D), "buttonRoundWarm", at(kShownLarger.button));
        book.buttonRoundGreen = buttonSprite(hex(0x34C98A), "buttonRoundGreen", at(kShownLarger.button));
        book.buttonRoundDanger = buttonSprite(hex(0xE5484D), "buttonRoundDanger", at(kShownLarger.button));
        book.arrowLeft = arrowSprite(true, s);
        book.arrowRight = arrowSprite(false, s);
        book.spinner = spinnerSprite(s);
        book.highlightRing = highlightRingSprite(at(kShownLarger.button));
        book.exclamation = exclamationSprite(s);
        book.expBarBack = expBarBackSprite(s);
        book.expBarFill = expBarFillSprite(s);
        book.white = whiteSprite();
    });
    jobs.push_back([&] {
        book.iconSkins = iconSprite(Icon::Skins, at(kShownLarger.icon));
        book.iconLanguage = iconSprite(Icon::Language, at(kShownLarger.icon));
        book.iconHelp = iconSprite(Icon::Help, at(kShownLarger.icon));
        book.iconSound = iconSprite(Icon::Sound, at(kShownLarger.icon));
        book.iconSoundOff = iconSprite(Icon::SoundOff, at(kShownLarger.icon));
        book.iconMusic = iconSprite(Icon::Music, at(kShownLarger.icon));
        book.iconMusicOff = iconSprite(Icon::MusicOff, at(kShownLarger.icon));
        book.iconRestart = iconSprite(Icon::Restart, at(kShownLarger.icon));
        book.iconVideo = iconSprite(Icon::Video, at(kShownLarger.icon));
        book.iconCoins = iconSprite(Icon::Coins, at(kShownLarger.icon));
        book.iconBack = iconSprite(Icon::Back, at(kShownLarger.icon));
        book.iconClose = iconSprite(Icon::Close, at(kShownLarger.icon));
        book.iconPlay = iconSprite(Icon::Play, at(kShownLarger.icon));
        book.iconTrophy = iconSprite(Icon::Trophy, at(kShownLarger.icon));
        book.iconShake = iconSprite(Icon::Shake, at(kShownLarger.icon));
        book.iconShakeOff = iconSprite(Icon::ShakeOff, at(kShownLarger.icon));
        book.iconErase = iconSprite(Icon::Erase, at(kShownLarger.icon));
        book.iconLock = iconSprite(Icon::Lock, at(kShownLarger.icon));
        book.iconExport = iconSprite(Icon::Export, at(kShownLarger.icon));
        book.iconImport = iconSprite(Icon::Import, at(kShownLarger.icon));
    });
    // Returns only when every job is done, which must be before book leaves this function.
    drawAll(jobs);
    return book;
}

float artScaleFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return 1.f;
    // The tighter side decides: 720 x 1600 gives 0.667 and 0.833, so 0.667 is used and rounded up
    // to 0.75.
    return roundedScale(
        std::min(static_cast<float>(screenWidth) / 1080.f, static_cast<float>(screenHeight) / 1920.f));
}

void setArtScale(float scale) {
    bookScale.store(std::clamp(roundedScale(scale), kSmallestScale, 1.f));
}

float artScale() {
    return bookScale.load();
}

// The order here is the order in the kept file. A reordering leaves the count unchanged, so the
// count check in readArtBook cannot notice it, and the key has to change with it. The pointers
// lead into b and hold only while b lives and its lists are not resized.
std::vector<SpriteRef*> pictureSlots(GameArt& b) {
    std::vector<SpriteRef*> slots;
    for (SpriteRef& s : b.skins) slots.push_back(&s);
    for (SpriteRef& s : b.jumpers) slots.push_back(&s);
    for (SpriteRef& s : b.signs) slots.push_back(&s);
    for (SpriteRef& s : b.cloudLeft) slots.push_back(&s);
    for (SpriteRef& s : b.cloudRight) slots.push_back(&s);
    for (SpriteRef* s :
         {&b.superJumper,   &b.coin,         &b.holeBarLeft,       &b.holeBarRight,    &b.asteroidLeft,
          &b.asteroidRight, &b.floor,        &b.backdropDay,       &b.backdropNight,   &b.skyGradient,
          &b.moon,          &b.star,         &b.softDot,           &b.smokePuff,       &b.spark,
          &b.logo,          &b.panel,        &b.buttonRound,       &b.buttonRoundWarm, &b.buttonRoundGreen,
          &b.iconSkins,     &b.iconLanguage, &b.iconHelp,          &b.iconSound,       &b.iconSoundOff,
          &b.iconMusic,     &b.iconMusicOff, &b.iconRestart,       &b.iconVideo,       &b.iconCoins,
          &b.iconBack,      &b.iconClose,    &b.iconPlay,          &b.iconTrophy,      &b.arrowLeft,
          &b.arrowRight,    &b.spinner,      &b.highlightRing,     &b.exclamation,     &b.expBarBack,
          &b.expBarFill,    &b.white,        &b.buttonRoundDanger, &b.iconShake,       &b.iconShakeOff,
          &b.iconErase,     &b.iconLock,     &b.iconExport,        &b.iconImport})
        slots.push_back(s);
    return slots;
}

std::optional<GameArt> readArtBook(const std::string& file, const std::string& key) {
    art_cache::Decoded kept = art_cache::decodeFile(file, key);
    // No file is the normal case at a first start, so it is not logged, unlike a file that cannot
    // be used.
    if (kept.missing) return std::nullopt;
    GameArt book;
    // The same sizes as in drawGameArt; they determine how many slots there are, so both places
    // must agree.
    book.skins.resize(art::kSkinCount);
    book.jumpers.resize(4);
    book.signs.resize(5);
    const std::vector<SpriteRef*> slots = pictureSlots(book);
    // The loop below indexes the pictures by slot, so the counts have to match. A mismatch is
    // reported through the same branch as a failed decode.
    if (kept.ok() && kept.pictures.size() != slots.size())
        kept.error = "it holds " + std::to_string(kept.pictures.size()) + " pictures, not " +
                     std::to_string(slots.size());
    if (!kept.ok()) {
        Log::info("The kept pictures in " + file + " are not used (" + kept.error + "): drawn afresh");
        return std::nullopt;
    }
    for (std::size_t i = 0; i < slots.size(); ++i) *slots[i] = std::move(kept.pictures[i]);
    return book;
}

FileResult writeArtBook(const GameArt& book, const std::string& file, const std::string& key) {
    std::vector<SpriteRef> pictures;
    // pictureSlots() needs a mutable book, but the slots are only read here, so the const book
    // stays unchanged.
    for (SpriteRef* s : pictureSlots(const_cast<GameArt&>(book))) pictures.push_back(*s);
    // The encoded pieces are a temporary that lives to the end of this statement, so spans
    // pointing into it stay valid for the write.
    return writePiecesAtomically(file, art_cache::encodePieces(key, pictures).spans());
}

namespace {

// Where the book is kept, set before it is made; whether it was read back.
struct Keeping {
    std::string file, key;
    bool kept = false;
    // Raised by the first keepArtBook() that gets as far as writing; atomic so that of two
    // simultaneous calls only one writes.
    std::atomic<bool> written{false};
};
Keeping& keeping() {
    static Keeping k;
    return k;
}

GameArt makeGameArt() {
    Keeping& k = keeping();
    // An empty file name means nothing is kept, so the book is drawn straight away. An unreadable
    // file leads to the same drawing.
    if (!k.file.empty()) {
        if (std::optional<GameArt> book = readArtBook(k.file, k.key)) {
            Log::info("The pictures are read back from " + k.file);
            k.kept = true;
            return std::move(*book);
        }
    }
    return drawGameArt(artScale());
}

}  // namespace

const GameArt& gameArt() {
    // The language runs this initialisation once even if several threads arrive together; the
    // others wait until the book is complete.
    static const GameArt book = makeGameArt();
    return book;
}

void keepArtIn(std::string file, std::string key) {
    // Plain strings without a lock, so this has to be called before any thread may ask for the
    // book.
    keeping().file = std::move(file);
    keeping().key = std::move(key);
}

bool artBookWasKept() {
    // Makes the book if need be, as kept is only settled by then; a first call can therefore take
    // as long as drawing everything.
    gameArt();
    return keeping().kept;
}

void keepArtBook() {
    Keeping& k = keeping();
    const GameArt& book = gameArt();
    // The exchange comes last, so the flag is raised only when a write really follows. It stays
    // raised if that write fails, so there is no second try in this run.
    if (k.file.empty() || k.kept || k.written.exchange(true)) return;
    const FileResult written = writeArtBook(book, k.file, k.key);
    if (written)
        Log::info("The drawn pictures are kept in " + k.file + " for the next start");
    else
        Log::info("The drawn pictures could not be kept (" + written.error +
                  "); the next start draws them again");
}

SpriteRef gameIcon(int size) {
    return art::gameIconSprite(size);
}

}  // namespace mw

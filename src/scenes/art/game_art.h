#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/storage/atomic_file.h"
#include "platform/ui/sprite.h"

namespace mw {

// Where the card picture's inner line runs, in parts of the picture's size: across from each
// side, and down from the top and up from the bottom. A card's texts stand inside that line.
struct CardLine {
    float side, top, bottom;
};
inline constexpr CardLine kCardInnerLine{40.f / 900, 32.f / 1100, 48.f / 1100};

// Every picture of the game, drawn by our own code the first time it is asked for.
// Sizes are natural sizes in canvas units (192 units = 1 world unit, the screen is 1080 x 1920).
struct GameArt {
    std::vector<SpriteRef> skins;    // 32 character skins, index = skin number; skin 23 is the moon skin
    std::vector<SpriteRef> jumpers;  // candy pads: mint, coral, lilac, sky
    SpriteRef superJumper, coin, holeBarLeft, holeBarRight, asteroidLeft, asteroidRight, floor;
    SpriteRef cloudLeft[3], cloudRight[3];  // opaque white puffs; the scene makes them see-through
    SpriteRef backdropDay, backdropNight;
    SpriteRef skyGradient;  // white, opaque at the top fading to clear at the bottom: tinted over the sky //
                            // vertical tiles in white, tinted by the scene
    SpriteRef moon, star, softDot, smokePuff, spark;  // the moon with its halo; white particle pictures
    SpriteRef logo;                                   // intro emblem: the moon and a climbing creature
    SpriteRef panel;                                  // rounded card for the game-over panel and signs
    SpriteRef buttonRound;                            // round button face, sky blue
    SpriteRef buttonRoundWarm, buttonRoundGreen;      // the same face in orange (video offers) and mint
    SpriteRef buttonRoundDanger;                      // and in red: a choice that cannot be undone
    SpriteRef iconSkins, iconLanguage, iconHelp, iconSound, iconSoundOff, iconMusic, iconMusicOff,
        iconRestart, iconVideo, iconCoins, iconBack, iconClose, iconPlay, iconTrophy, iconShake, iconShakeOff,
        iconErase, iconLock, iconExport, iconImport;  // white glyphs that sit on a round button
    SpriteRef arrowLeft, arrowRight;                  // tutorial steering arrows, white
    SpriteRef spinner;                                // waiting ring segment, white
    SpriteRef highlightRing;           // gold ring around the button the keys or the controller highlight
    SpriteRef exclamation;             // attention badge
    SpriteRef expBarBack, expBarFill;  // experience bar track and fill
    std::vector<SpriteRef> signs;      // [0] stronger jumpers, [1] stronger super jumpers, [2] stronger power
                                       // jump, [3] more points per height, [4] the moon
    SpriteRef white;                   // small opaque white square
};

// The scale the art book is drawn at for a game screen (a window, a canvas) of w x h pixels:
// the scale its fitted 1080 x 1920 screen is shown at, rounded up to an eighth, from an eighth
// up to 1 (the pictures' natural size, the sharpest they have ever been).
float artScaleFor(int screenWidth, int screenHeight);

// The scale gameArt() draws at, chosen before its first use (the default is 1); a later call
// changes nothing, as the book is already drawn.
void setArtScale(float scale);
float artScale();

// The art book, made once on first use and shared afterwards: read back from where it is kept
// (see keepArtIn) when that holds it for this build and scale, drawn otherwise.
const GameArt& gameArt();

// Keeps the art book in `file` between starts, under `key` (the build and the scale): set before
// the first gameArt(). Without it the book is drawn on every start.
void keepArtIn(std::string file, std::string key);
// Writes the book to its file when gameArt() drew it this time, crash-safe; run by a helper
// thread once the book is made, so the game never waits for it. Logs what it did.
void keepArtBook();
// Whether gameArt()'s book was read back rather than drawn.
bool artBookWasKept();

// The pictures of a book in a fixed order: the order a kept book stores them in.
std::vector<SpriteRef*> pictureSlots(GameArt& book);
// A kept book from its file: nothing (and a log line saying why) when the file is missing,
// damaged, of another build or scale, or does not fill every picture of the book.
std::optional<GameArt> readArtBook(const std::string& file, const std::string& key);
FileResult writeArtBook(const GameArt& book, const std::string& file, const std::string& key);

// Draws a fresh art book (what gameArt() keeps) at a scale; for checks and timing.
GameArt drawGameArt(float scale = 1.f);

}  // namespace mw

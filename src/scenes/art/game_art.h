#pragma once
#include <vector>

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
        iconErase, iconLock;           // white glyphs that sit on a round button
    SpriteRef arrowLeft, arrowRight;   // tutorial steering arrows, white
    SpriteRef spinner;                 // waiting ring segment, white
    SpriteRef highlightRing;           // gold ring around the button the keys or the controller highlight
    SpriteRef exclamation;             // attention badge
    SpriteRef expBarBack, expBarFill;  // experience bar track and fill
    std::vector<SpriteRef> signs;      // [0] stronger jumpers, [1] stronger super jumpers, [2] stronger power
                                       // jump, [3] more points per height, [4] the moon
    SpriteRef white;                   // small opaque white square
};

// The art book, drawn once on first use and shared afterwards.
const GameArt& gameArt();

// Draws a fresh art book (what gameArt() keeps); for checks and timing.
GameArt drawGameArt();

}  // namespace mw

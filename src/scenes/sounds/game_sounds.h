#pragma once
#include "platform/audio/sound_clip.h"

namespace mw {

// Every sound of the game, synthesized by our own code.
struct GameSounds {
    SoundClipRef music;         // the calm background loop
    SoundClipRef jump;          // a rising blip: a jumper bounce
    SoundClipRef jumpStronger;  // a whoosh with a rising pitch: the super jumper
    SoundClipRef coin;          // a two-note chime
    SoundClipRef tooManyCoins;  // a cascade of coin chimes: the coin reward
    SoundClipRef levelUp;       // a short arpeggio
    SoundClipRef explosion;     // a filtered noise burst: the power jump
    SoundClipRef tick;          // a dry click: the skin carousel
    SoundClipRef win;           // a fanfare of four notes: a new skin revealed, a level up
    SoundClipRef newBest;       // two bright chimes: the run passes the best score
};

// Makes a fresh set of every clip. The output is the same on every call.
GameSounds synthesizeGameSounds();

// The shared set, synthesized once on first use.
const GameSounds& gameSounds();

}  // namespace mw

#pragma once
#include <string>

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

// The shared effects alone (music left empty): quick to make, so a scene that needs its effects
// does not wait for the music loop, the longest sound to make by far.
const GameSounds& gameSoundEffects();
// The shared music loop (the same clip as gameSounds().music), made on first use unless a helper
// started by makeGameMusicAhead() is making it: then, without `wait`, nothing until it is done.
// After makeGameMusicAfterTheFirstPicture(), without `wait` nothing until makeGameMusicAhead().
SoundClipRef gameMusic(bool wait = true);
// Starts making the music loop on a helper thread; gameMusic() then hands it over when it is done.
// Without threads it makes it at once.
void makeGameMusicAhead();
// The page, which has no threads and is silent until the first tap, makes the music loop after its
// first picture (it calls makeGameMusicAhead() then) instead of before it.
void makeGameMusicAfterTheFirstPicture();

// Keeps the music loop in `file` between starts, under `key` (the build): set before
// makeGameMusicAhead() or the first gameMusic(). Without it the music is made on every start.
void keepMusicIn(std::string file, std::string key);
// Writes the music loop to its file when it was made this time (not read back), crash-safe; it
// waits for the music, so a helper runs it once the first frame is shown. Logs what it did.
void keepMusic();
// Whether the shared music loop was read back rather than made (it waits for the music).
bool musicWasKept();

}  // namespace mw

#pragma once
#include <string>
#include <vector>

#include "platform/ui/sprite.h"
#include "scenes/art/canvas.h"

// The drawing routines behind the art book, one family per file.
namespace mw::art {

// ---- shared touches -----------------------------------------------------------------------------

// Fills a shape and rings it with a thin darker line: the game's basic flat-vector look.
template <class S>
void inked(Canvas& c, const S& shape, const Paint& paint, Color line, float width) {
    c.fill(shape, paint);
    c.stroke(shape, width, line);
}

// A vertical gradient paint from `top` to `bottom` between heights y0 and y1.
inline Paint vertical(float y0, float y1, Color top, Color bottom) {
    return Paint::linear({0.f, y0}, {0.f, y1}, top, bottom);
}

// ---- the character (character_art.cpp) ----------------------------------------------------------

constexpr int kSkinCount = 32;
constexpr int kMoonSkin = 23;
constexpr float kCreatureSize = 192.f;

// Draws skin `index` into a 192 x 192 box at the canvas origin (use the transform to place it).
void drawCreature(Canvas& c, int index);
SpriteRef skinSprite(int index, float scale);

// ---- the world (world_art.cpp) ------------------------------------------------------------------

SpriteRef jumperSprite(Color body, const std::string& name, float scale);
// Draws a pad into a box of w x h at the origin (used by the pictures of the signs as well).
void drawPad(Canvas& c, float w, float h, Color body);
void drawSuperPad(Canvas& c, float w, float h);
void drawCoin(Canvas& c, float size);
SpriteRef superJumperSprite(float scale);
SpriteRef coinSprite(float scale);
SpriteRef holeBarSprite(bool left, float scale);
SpriteRef asteroidSprite(bool left, float scale);
SpriteRef floorSprite(float scale);
SpriteRef cloudSprite(int shape, bool left, float scale);
SpriteRef backdropDaySprite();
SpriteRef skyGradientSprite();
SpriteRef backdropNightSprite(float scale);
void drawMoon(Canvas& c, float cx, float cy, float r, bool halo);
SpriteRef moonSprite(float scale);

// ---- particles (particle_art.cpp) ---------------------------------------------------------------

SpriteRef starSprite(float scale);
SpriteRef softDotSprite(float scale);
SpriteRef smokePuffSprite(float scale);
SpriteRef sparkSprite(float scale);

// ---- interface (ui_art.cpp, icon_art.cpp, sign_art.cpp) -----------------------------------------

SpriteRef logoSprite(float scale);
SpriteRef panelSprite(float scale);
SpriteRef buttonSprite(Color face, const std::string& name, float scale);
SpriteRef arrowSprite(bool left, float scale);
SpriteRef spinnerSprite(float scale);
SpriteRef gameIconSprite(int size);
SpriteRef highlightRingSprite(float scale);
SpriteRef exclamationSprite(float scale);
SpriteRef expBarBackSprite(float scale);
SpriteRef expBarFillSprite(float scale);
SpriteRef whiteSprite();

enum class Icon {
    Skins,
    Language,
    Help,
    Sound,
    SoundOff,
    Music,
    MusicOff,
    Restart,
    Video,
    Coins,
    Back,
    Close,
    Play,
    Trophy,
    Shake,
    ShakeOff,
    Erase,
    Lock,
    Export,
    Import
};
SpriteRef iconSprite(Icon icon, float scale);

SpriteRef signSprite(int kind, float scale);

}  // namespace mw::art

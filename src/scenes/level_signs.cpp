// The 53 level signs: the sign of level i names what the player earns on leaving level i,
// read from the level table, in English and Spanish.
#include <cstdio>
#include <string>

#include "levels/carteles.h"
#include "levels/level_table.h"
#include "scenes/art/game_art.h"
#include "scenes/game_scene.h"

namespace mw {
namespace {

// %g drops trailing zeros, so 2.0 gives "x2" and 1.5 gives "x1.5". With its six significant digits
// the longest result still fits the 16 bytes.
std::string factor(float v) {
    char b[16];
    std::snprintf(b, sizeof b, "x%g", static_cast<double>(v));
    return b;
}

}  // namespace

// Appends to the board without clearing it, so a text's index equals its level only if the lists
// start empty.
void buildLevelSigns(Carteles& board) {
    const GameArt& art = gameArt();
    // The last level is included but has no row after it, so only the else branch reads
    // levelRow(level + 1).
    for (int level = 0; level <= kLastLevel; ++level) {
        const LevelRow& now = levelRow(level);
        std::string en = "Level " + std::to_string(level + 1) + "!";
        std::string es = "¡Nivel " + std::to_string(level + 1) + "!";
        // Stays 3 when no compared value changes; the text is then just the greeting.
        int picture = 3;
        if (level == kLastLevel) {
            en = "Top level! Every unit of height is worth " + std::to_string(static_cast<int>(now.sum)) +
                 " points.";
            es = "¡Nivel máximo! Cada unidad de altura vale " + std::to_string(static_cast<int>(now.sum)) +
                 " puntos.";
            picture = 4;
        } else {
            const LevelRow& next = levelRow(level + 1);
            bool first = true;
            // Each changed value adds its sentence, but only the first one picks the picture, so
            // the order of the calls below is the priority. If superJump and sum both change, the
            // text names both and the picture is 1.
            auto add = [&](bool changed, int sign, const std::string& enText, const std::string& esText) {
                if (!changed) return;
                en += (first ? " " : " ") + enText;
                es += (first ? " " : " ") + esText;
                if (first) picture = sign;
                first = false;
            };
            add(next.jump != now.jump, 0, "Stronger jumpers " + factor(next.jump) + ".",
                "Saltadores más fuertes " + factor(next.jump) + ".");
            add(next.superJump != now.superJump, 1, "Stronger super jumpers " + factor(next.superJump) + ".",
                "Súper saltadores más fuertes " + factor(next.superJump) + ".");
            add(next.dynamite != now.dynamite, 2, "Stronger power jump " + factor(next.dynamite) + ".",
                "Supersalto más potente " + factor(next.dynamite) + ".");
            add(next.sum != now.sum, 3,
                "More points per unit of height: " + std::to_string(static_cast<int>(next.sum)) + ".",
                "Más puntos por unidad de altura: " + std::to_string(static_cast<int>(next.sum)) + ".");
        }
        board.mensajesIngles.push_back(en);
        board.mensajesEspanol.push_back(es);
        // The name and number given to the Cartel count from 0, while the text counts from 1:
        // "level 0" goes with "Level 1!".
        board.allCartelsToShow.push_back(
            Cartel{art.signs[static_cast<std::size_t>(picture)], "level " + std::to_string(level), level});
    }
    // The moon's sign follows the levels' texts.
    board.mensajesIngles.push_back("You reached the moon! The moon skin is yours.");
    // Adds texts only, so both text lists end one entry longer than the signs added here.
    board.mensajesEspanol.push_back("¡Llegaste a la luna! El avatar de la luna es tuyo.");
}

}  // namespace mw

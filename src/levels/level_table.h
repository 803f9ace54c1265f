/*
 * A compile-time table indexed by level and read through levelRow, which clamps the level first.
 * The level system compares the experience with the current row, and completeLevelUp uses the row
 * before a reached level to tell whether the emptied experience was saved.
 */
#pragma once
#include <array>
#include <cstdint>

namespace mw {

// The 53 levels, 0 to 52: the experience needed to leave each level and the four multipliers
// that make bounces stronger and height worth more. Written once, never changed.
struct LevelRow {
    // For this level alone, not a running total, since a level-up sets the experience back to 0:
    // 500 leaves level 0, then another 800 leaves level 1.
    std::int64_t points;  // levelsAndItsPoints
    float jump;           // LevelAndItsJump
    float superJump;      // LevelAndItsSuperJump
    float dynamite;       // LevelAndItsDynamite
    float sum;            // LevelAndItsSum
};

// An index, not a count: the array has one row more. It must move with the table, because too few
// rows would compile and leave rows of zeros at the end.
inline constexpr int kLastLevel = 52;

// A row's position is its level, so a row put in the middle shifts the meaning of saved levels
// after it.
inline constexpr std::array<LevelRow, kLastLevel + 1> kLevelTable{{
    {500, 1, 1, 1, 1},
    {800, 1.1f, 1, 1, 1},
    {1200, 1.1f, 1.1f, 1, 1},
    {2500, 1.1f, 1.1f, 1, 2},
    {2900, 1.1f, 1.2f, 1, 2},
    {3200, 1.2f, 1.2f, 1, 2},
    {6000, 1.2f, 1.2f, 1, 3},
    {6500, 1.3f, 1.2f, 1, 3},
    {7000, 1.3f, 1.4f, 1, 3},
    {15000, 1.3f, 1.4f, 1, 4},
    {16000, 1.35f, 1.4f, 1, 4},
    {18000, 1.4f, 1.4f, 1, 4},
    {19000, 1.4f, 1.5f, 1, 4},
    {30000, 1.4f, 1.5f, 1, 8},
    {42000, 1.4f, 1.5f, 1, 12},
    {45000, 1.45f, 1.5f, 1, 12},
    {49000, 1.45f, 1.7f, 1.3f, 12},
    {52000, 1.45f, 1.7f, 1.3f, 12},
    {80000, 1.45f, 1.7f, 1.3f, 18},
    {85000, 1.48f, 1.7f, 1.3f, 18},
    {120000, 1.48f, 1.7f, 1.3f, 24},
    {200000, 1.48f, 1.7f, 1.3f, 30},
    {250000, 1.48f, 1.9f, 1.3f, 30},
    {300000, 1.48f, 1.9f, 1.3f, 35},
    {350000, 1.51f, 1.9f, 1.3f, 35},
    {450000, 1.51f, 2, 1.3f, 35},
    {800000, 1.51f, 2, 1.3f, 40},
    {900000, 1.51f, 2, 1.3f, 50},
    {980000, 1.51f, 2.2f, 1.3f, 100},
    {1080000, 1.55f, 2.2f, 1.3f, 100},
    {1500000, 1.55f, 2.2f, 1.3f, 150},
    {1800000, 1.55f, 2.2f, 1.4f, 150},
    {2000000, 1.55f, 2.2f, 1.4f, 200},
    {2200000, 1.55f, 2.2f, 1.4f, 500},
    {2500000, 1.7f, 2.2f, 1.4f, 500},
    {2800000, 1.7f, 2.4f, 1.4f, 500},
    {3000000, 1.7f, 2.4f, 1.4f, 800},
    {3500000, 1.75f, 2.4f, 1.4f, 800},
    {3800000, 1.75f, 2.4f, 1.4f, 1000},
    {6500000, 1.75f, 2.4f, 1.4f, 1500},
    {6600000, 1.85f, 2.4f, 1.4f, 1500},
    {6700000, 1.85f, 2.4f, 1.4f, 1600},
    {6800000, 1.85f, 2.5f, 1.4f, 1600},
    {7200000, 1.85f, 2.5f, 1.4f, 2000},
    {7300000, 1.85f, 2.5f, 1.6f, 2000},
    {8000000, 1.85f, 2.5f, 1.6f, 5000},
    {9000000, 1.9f, 2.5f, 1.6f, 5000},
    {10000000, 1.9f, 2.5f, 1.6f, 10000},
    {11000000, 2, 2.5f, 1.6f, 10000},
    {12000000, 2, 2.5f, 1.6f, 25000},
    {15000000, 2, 2.6f, 1.6f, 25000},
    {20000000, 2, 2.6f, 1.6f, 50000},
    {99999999, 2, 2.6f, 1.6f, 75000},
}};

// The row of a level; a level outside 0..52 reads the nearest end of the table.
constexpr const LevelRow& levelRow(int level) {
    // Clamped before the cast, since a negative int would become a huge index: -1 reads row 0 and
    // 60 reads row 52.
    return kLevelTable[static_cast<std::size_t>(level < 0 ? 0 : level > kLastLevel ? kLastLevel : level)];
}

}  // namespace mw

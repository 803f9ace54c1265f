#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "record/high_scores.h"
#include "record/money_and_stuff.h"

namespace mw {

// Everything a player owns, as one file that moves between browsers, devices and the desktop
// (the page's "Export progress", `moonward-save export`). A text:
//
//   moonward progress 1
//   progress {"total_money":137,"skines":[0,1,2,5,9],"exp":123.4}
//   Level 12
//   zelk_score 3456
//   highscores
//   <the high-score table's file, as highscores.txt holds it, to the end>
//
// "progress" is the record in moonward-save's JSON form ({"null":true} for none); "Level" and
// "zelk_score" are the settings of the same names. Lines end with "\n" (a "\r" before it is
// allowed). A bare progress file (s.ave) is read as a bundle holding only the record.
struct ProgressBundle {
    std::optional<MoneyAndStuff> record;  // none: the file holds a null record
    std::optional<int> level;             // none: not in the file (a bare s.ave), left as it is
    std::optional<int> bestScore;
    std::optional<HighScoreTable> highScores;
};

inline constexpr std::size_t kMaxProgressBundleBytes = 64 * 1024;

std::string progressBundleText(const ProgressBundle& bundle);

struct ParsedProgressBundle {
    std::optional<ProgressBundle> bundle;
    std::string error;  // why the file is refused, when there is no bundle
};
// A bundle's text or a bare progress file's bytes; anything else, or anything out of range, is
// refused whole.
ParsedProgressBundle parseProgressBundle(std::span<const std::uint8_t> bytes);

// The bundle of a data folder as it is stored now; the error says why it cannot be made (no
// readable progress file).
ParsedProgressBundle readProgressBundle(const std::string& dataFolder);

// Stores the bundle in a data folder through the game's own files: the progress file, the two
// settings (the other settings are kept) and the table, each written crash-safe. The game that
// uses the folder must not be running (it would save over it). Empty when stored, else why not.
std::string storeProgressBundle(const ProgressBundle& bundle, const std::string& dataFolder);

}  // namespace mw

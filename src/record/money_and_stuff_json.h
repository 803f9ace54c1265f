#pragma once
#include <string>
#include <string_view>

#include "record/money_and_stuff.h"

namespace mw {

// The one-line JSON form of a progress record that the backup tool prints and reads:
//   {"total_money":137,"skines":[0,1,2,5,9],"exp":123.4}
// "skines" lists the keys in the map's order (null for a null map); a parallel "values" list
// follows only when some value is false. A stream holding a null object is {"null":true}.
std::string progressJson(const MoneyAndStuff& record);
std::string noProgressJson();

// The double as the record's JSON writes it: the round-trip form of the runtime the progress
// file comes from (15 significant digits when they read back exactly, else 17; exponent form
// past 15 integer digits or below 0.0001), with ".0" added to whole numbers; -0.0 keeps its sign;
// NaN and the infinities are the strings "NaN", "Infinity", "-Infinity".
std::string jsonDouble(double value);

struct ParsedProgressJson {
    bool ok = false;
    bool noRecord = false;  // {"null":true}
    MoneyAndStuff record;   // the map built by adding the keys in order, as a new map would
    std::string error;
};
ParsedProgressJson parseProgressJson(std::string_view text);

}  // namespace mw

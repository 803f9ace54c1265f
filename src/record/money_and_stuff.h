#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/storage/nrbf/object_model.h"
#include "platform/storage/nrbf/reader.h"
#include "record/skin_map.h"

namespace mw {

// The progress record: the coins, the owned skins and the experience toward the next level.
struct MoneyAndStuff {
    int32_t total_money = 0;
    SkinMap skines;  // a skin is owned when its number is a key
    double exp = 0.0;

    // A new record: no coins, skins 0 and 1 owned, no experience.
    static MoneyAndStuff makeNew();

    // Adds (or, negative, takes) coins; the count stops at the ends of its 32-bit range
    // (2,147,483,647 coins at most) instead of wrapping round.
    void addCoins(int64_t coins);

    bool operator==(const MoneyAndStuff&) const = default;
};

// Skins 0 and 1 are owned from the start: puts back whichever of them a loaded record lacks (a
// record whose map was null or empty, say). True when it added one, so the caller saves.
bool giveStartingSkins(MoneyAndStuff& record);

// The names the progress file carries.
inline constexpr const char* kProgressLibrary =
    "Moonward, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* kProgressClass = "MoneyAndStuff";

// What a progress stream holds.
struct DecodedProgress {
    enum class Status { Record, NoRecord, Invalid };
    Status status = Status::Invalid;
    MoneyAndStuff record;  // for Record
    std::string error;     // for Invalid: why the stream is not a progress record
};

// The record read from an object graph: under any library name, with its members in any order
// and of any extra members; the map may be null or empty.
DecodedProgress progressFromGraph(const nrbf::Graph& graph);

// What a reader needs to know to read the record's classes written without member types.
const nrbf::ReadOptions& progressReadOptions();

// The progress file's bytes for a record, and the bytes of a stream holding a null object.
std::vector<uint8_t> encodeProgress(const MoneyAndStuff& record);
// The same bytes into `out` (replacing what it held), which keeps its storage from one save to
// the next.
void encodeProgressInto(const MoneyAndStuff& record, std::vector<uint8_t>& out);
std::vector<uint8_t> encodeNoProgress();
DecodedProgress decodeProgress(std::span<const uint8_t> bytes);

}  // namespace mw

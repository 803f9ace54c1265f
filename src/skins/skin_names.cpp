/*
 * Looks up a skin's English and Spanish names in a fixed table of 32 rows. A row's position is the
 * skin number, so a row moved or inserted renames the skins after it.
 */
#include "skins/skin_names.h"

#include <array>

namespace mw {
namespace {

// In the order of the skins' pictures: each name says what the skin looks like.
constexpr std::array<SkinName, 32> kNames{{
    {"Bubblegum", "Chicle"},
    {"Sprout", "Brote"},
    {"Sailor", "Marinero"},
    {"Tangerine", "Mandarina"},
    {"Royal", "Realeza"},
    {"Mint", "Menta"},
    {"Imp", "Diablillo"},
    {"Teal Beat", "Ritmo"},
    {"Lemon", "Limón"},
    {"Wizard", "Mago"},
    {"Peach", "Melocotón"},
    {"Gentleman", "Caballero"},
    {"Party", "Fiesta"},
    {"Flyer", "Volador"},
    {"Bear", "Oso"},
    {"Angel", "Ángel"},
    {"Cool", "Guay"},
    {"Bunny", "Conejito"},
    {"Winter", "Invierno"},
    {"Dapper", "Elegante"},
    {"Amber", "Ámbar"},
    {"Frosty", "Escarcha"},
    {"Ladybug", "Mariquita"},
    {"Moon", "Luna"},
    {"Pumpkin", "Calabaza"},
    {"Rose", "Rosa"},
    {"Pirate", "Pirata"},
    {"Chef", "Cocinero"},
    {"Lagoon King", "Rey Laguna"},
    {"Robot", "Robot"},
    {"Galaxy", "Galaxia"},
    {"Lime", "Lima"},
}};

}  // namespace

SkinName skinName(int skin) {
    // Numbers run from 0 to 31; -1 or 32 gives a pair of empty names instead of a read outside the
    // table.
    if (skin < 0 || skin >= static_cast<int>(kNames.size())) return {};
    return kNames[static_cast<std::size_t>(skin)];
}

// Taken from the table itself, so it follows when rows are added.
int skinNameCount() {
    return static_cast<int>(kNames.size());
}

}  // namespace mw

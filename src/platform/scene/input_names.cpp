/*
 * Turns key and controller button names into enum values and back through two tables indexed by
 * enumerator. Parsing scans a table in order and returns the index of the match as the enum value,
 * while naming reads the table directly. An unknown name gives nullopt and an out-of-range value
 * gives "?".
 */
#include "platform/scene/input_names.h"

#include <array>

namespace mw {
namespace {

// The order must follow the enumerators of Key, since a name's position is its value.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames{
    "Left", "Right", "Up", "Down", "A", "D", "W", "Space", "Enter", "Tab", "Shift", "Escape", "P", "F11"};
constexpr std::array<std::string_view, static_cast<std::size_t>(PadButton::Count)> kPadNames{
    "A", "B", "Start", "Left", "Right", "Up", "Down"};

// Folds A to Z alone; other characters must match exactly.
bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

template <class T, std::size_t N>
std::optional<T> named(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (sameLetters(names[i], name)) return static_cast<T>(i);
    return std::nullopt;
}

}  // namespace

std::optional<Key> keyNamed(std::string_view name) {
    // Spellings accepted besides the table's; nameOf still answers "Enter" and "Escape".
    if (sameLetters(name, "Return")) return Key::Enter;
    if (sameLetters(name, "Esc")) return Key::Escape;
    return named<Key>(kKeyNames, name);
}

std::optional<PadButton> padButtonNamed(std::string_view name) {
    return named<PadButton>(kPadNames, name);
}

std::string_view nameOf(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyNames.size() ? kKeyNames[i] : "?";
}

std::string_view nameOf(PadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < kPadNames.size() ? kPadNames[i] : "?";
}

}  // namespace mw

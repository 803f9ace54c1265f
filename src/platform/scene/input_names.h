#pragma once
#include <optional>
#include <string_view>

#include "platform/scene/input.h"

namespace mw {

// Keys and controller buttons by the names scripts and recordings use ("Left", "Space",
// "Enter", "F11"; "A", "B", "Start", "Left"), matched without regard to case.
std::optional<Key> keyNamed(std::string_view name);
std::optional<PadButton> padButtonNamed(std::string_view name);
std::string_view nameOf(Key key);
std::string_view nameOf(PadButton button);

}  // namespace mw

#pragma once
#include <string>

namespace mw::sdl {

// A question with two answers in a window of its own, before the game window opens. True for
// the first answer; false for the second, or when no box can be shown.
bool askChoice(const std::string& title, const std::string& message, const std::string& yes,
               const std::string& no);

}  // namespace mw::sdl

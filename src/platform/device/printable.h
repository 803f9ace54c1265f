#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace mw {

// Text from outside (a script line, a settings line, a name) as a log line or a message may show
// it: control bytes written as \xNN so no terminal acts on them, and cut after about maxShown
// characters with "..." when longer.
std::string printable(std::string_view text, std::size_t maxShown = std::string::npos);

}  // namespace mw

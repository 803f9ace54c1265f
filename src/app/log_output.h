#pragma once
#include <ostream>
#include <string>
#include <string_view>

#include "platform/device/log.h"

namespace mw {

// A log sink writing each line as `LOG info TEXT` or `LOG warning TEXT` on `out` (which must
// outlive the sink). Line breaks inside a message become spaces, so one message is one line, and
// other control characters are written as \xNN.
Log::Sink streamLogSink(std::ostream& out);

// One output line of text: line breaks become spaces, other control characters \xNN.
std::string singleLine(std::string_view text);

}  // namespace mw

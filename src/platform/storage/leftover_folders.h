#pragma once
#include <string_view>

namespace mw {

// Removes the folders named "<prefix><pid>-..." in the temporary folder that a process of this
// user made and left when it was killed: only those whose process is gone. Gives how many.
int removeLeftoverFolders(std::string_view prefix);

}  // namespace mw

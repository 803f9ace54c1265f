#pragma once
#include <string_view>

namespace mw {

// What each skin is called, in English and in Spanish; a number past the table has no name ("").
struct SkinName {
    std::string_view en, es;
};
SkinName skinName(int skin);
int skinNameCount();

}  // namespace mw

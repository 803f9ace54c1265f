#pragma once
#include <string>

#include "platform/ui/sprite.h"

namespace mw {

// One announcement: a picture, a label, and the index of its text in each language's list.
struct Cartel {
    SpriteRef sprite;
    std::string Message;
    int nrMessage = 0;
};

}  // namespace mw

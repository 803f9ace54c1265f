#pragma once
#include "platform/ui/sprite.h"

namespace mw {

// The game's icon (its emblem) drawn at `size` x `size` pixels: the window's icon and the
// installed icons.
SpriteRef gameIcon(int size);

}  // namespace mw

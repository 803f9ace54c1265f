#pragma once
#include <thread>
#include <vector>

#include "platform/ui/sprite.h"

namespace mw {

// Starts drawing the art book and making the sounds on helper threads, so they are being made
// while the window opens; the first scene that asks for them waits only for what is not ready
// yet. It waits for its helpers when it goes. In a build without threads (MOONWARD_NO_THREADS)
// it does nothing, and the assets are made on first use.
class GameAssetsInAdvance {
public:
    GameAssetsInAdvance();
    ~GameAssetsInAdvance();
    GameAssetsInAdvance(const GameAssetsInAdvance&) = delete;
    GameAssetsInAdvance& operator=(const GameAssetsInAdvance&) = delete;

    // The window's icon (64 pixels), drawn on a helper of its own; waits for it.
    SpriteRef icon();

private:
    std::vector<std::thread> helpers_;
    std::thread iconMaker_;
    SpriteRef icon_;
};

}  // namespace mw

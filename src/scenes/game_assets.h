#pragma once
#include <condition_variable>
#include <mutex>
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
    // A freshly drawn art book and freshly made music are written to their caches once the first frame is on
    // the screen (or when this goes): a write's disk flush can hold up the other files the start reads and
    // writes.
    void firstFrameShown();

private:
    std::mutex lock_;
    std::condition_variable shown_;
    bool firstFrame_ = false;
    std::vector<std::thread> helpers_;
    std::thread iconMaker_;
    SpriteRef icon_;
};

}  // namespace mw

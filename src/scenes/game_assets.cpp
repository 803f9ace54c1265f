#include "scenes/game_assets.h"

#include "scenes/art/game_art.h"
#include "scenes/art/game_icon.h"
#include "scenes/sounds/game_sounds.h"

namespace mw {

GameAssetsInAdvance::GameAssetsInAdvance() {
#ifndef MOONWARD_NO_THREADS
    // Each book is made once, on first use, whichever thread gets there first; the others wait.
    // The music is made (or read back) once the book is there: the first frame waits for the
    // book, not for the music, so the music does not take the cores the book is drawn on. The book
    // and the music are written to their caches, when they were made this time, once the first
    // frame is shown: nothing waits for that.
    helpers_.emplace_back([this] {
        gameArt();
        makeGameMusicAhead();
        std::unique_lock hold(lock_);
        shown_.wait(hold, [this] { return firstFrame_; });
        hold.unlock();
        keepArtBook();
        keepMusic();
    });
    helpers_.emplace_back([] { gameSoundEffects(); });
    iconMaker_ = std::thread([this] { icon_ = gameIcon(64); });
#endif
}

GameAssetsInAdvance::~GameAssetsInAdvance() {
    firstFrameShown();
    for (std::thread& helper : helpers_) helper.join();
    if (iconMaker_.joinable()) iconMaker_.join();
}

void GameAssetsInAdvance::firstFrameShown() {
    {
        const std::lock_guard hold(lock_);
        firstFrame_ = true;
    }
    shown_.notify_all();
}

SpriteRef GameAssetsInAdvance::icon() {
    if (iconMaker_.joinable()) iconMaker_.join();
    if (!icon_) icon_ = gameIcon(64);
    return icon_;
}

}  // namespace mw

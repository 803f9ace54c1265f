#pragma once
#include "platform/scene/math.h"

namespace mw {

// The one pointer (mouse or touch), the back key and the screen size, as the game reads them.
// Positions are pixels with the origin at the bottom-left corner of the game's screen.
// The front end (window or script) feeds events between frames; each frame sees them latched.
class Input {
public:
    // What the game reads.
    Vec2 pointer() const { return pointer_; }
    bool pressHeld() const { return held_ && forGame(); }
    bool pressBegan() const { return began_ && forGame(); }
    bool pressEnded() const { return ended_ && forGame(); }
    // The press as the interface sees it, also while something full-screen takes it from the game.
    bool rawPressHeld() const { return held_; }
    bool rawPressBegan() const { return began_; }
    bool rawPressEnded() const { return ended_; }
    // A full-screen ad takes the pointer from the game.
    void setCaptured(bool captured) { captured_ = captured; }
    bool captured() const { return captured_; }
    // A press that began on the interface (a button, a panel) is the interface's, up to its
    // release: the game does not see it. Set with every press as it begins.
    void setPressTaken(bool taken) { taken_ = taken; }
    bool pressTaken() const { return taken_; }
    bool backPressed() const { return back_; }
    // Something over the game (a full-screen ad) took this frame's back key.
    void consumeBack() { back_ = false; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // What the front end feeds.
    void setScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }
    void pointerDown(Vec2 p) {
        pointer_ = p;
        down_ = true;
        pendingBegan_ = true;
    }
    void pointerMove(Vec2 p) { pointer_ = p; }
    void pointerUp(Vec2 p) {
        pointer_ = p;
        down_ = false;
        pendingEnded_ = true;
    }
    void backKey() { pendingBack_ = true; }

    // Called by the runtime at the start of every frame.
    void latch() {
        if (ended_) taken_ = false;  // the press released last frame is over
        began_ = pendingBegan_;
        ended_ = pendingEnded_;
        back_ = pendingBack_;
        held_ = down_;
        pendingBegan_ = pendingEnded_ = pendingBack_ = false;
    }

private:
    bool forGame() const { return !captured_ && !taken_; }

    Vec2 pointer_{};
    bool down_ = false, held_ = false;
    bool began_ = false, ended_ = false, back_ = false;
    bool captured_ = false;
    bool taken_ = false;
    bool pendingBegan_ = false, pendingEnded_ = false, pendingBack_ = false;
    int width_ = 1080, height_ = 1920;
};

}  // namespace mw

#pragma once
#include <functional>

#include "platform/scene/math.h"

namespace mw {

// One thing the front end tells the game between frames. Every event, whoever feeds it (the
// window, the script, the bot, a replay), enters through Input::feed, so a recorder that taps
// that one point sees all of them.
struct InputEvent {
    enum class Kind : unsigned char {
        PointerDown = 0,
        PointerMove = 1,
        PointerUp = 2,
        Back = 3,
        ScreenSize = 4
    };
    Kind kind = Kind::PointerMove;
    Vec2 position{};  // the pointer, or the screen's width and height for ScreenSize
};

// The one pointer (mouse or touch), the back key and the screen size, as the game reads them.
// Positions are pixels with the origin at the bottom-left corner of the game's screen.
// The front end (window or script) feeds events between frames; each frame sees them latched.
class Input {
public:
    using Tap = std::function<void(const InputEvent&)>;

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

    // What the front end feeds: the one way in, and its shorthands.
    void feed(const InputEvent& event) {
        if (replaying_) return;
        apply(event);
    }
    void setScreenSize(int width, int height) {
        if (width != width_ || height != height_)
            feed({InputEvent::Kind::ScreenSize, {static_cast<float>(width), static_cast<float>(height)}});
    }
    void pointerDown(Vec2 p) { feed({InputEvent::Kind::PointerDown, p}); }
    void pointerMove(Vec2 p) { feed({InputEvent::Kind::PointerMove, p}); }
    void pointerUp(Vec2 p) { feed({InputEvent::Kind::PointerUp, p}); }
    void backKey() { feed({InputEvent::Kind::Back, {}}); }

    // Sees every event that reaches the game, as it arrives (the replay recorder).
    void setTap(Tap tap) { tap_ = std::move(tap); }
    // While a replay plays, only its events reach the game: what the window or a hand feeds is
    // dropped, so a stray mouse move cannot steer a recorded run away from itself.
    void setReplaying(bool on) { replaying_ = on; }
    bool replaying() const { return replaying_; }
    void replay(const InputEvent& event) { apply(event); }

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
    void apply(const InputEvent& e) {
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                pointer_ = e.position;
                down_ = true;
                pendingBegan_ = true;
                break;
            case InputEvent::Kind::PointerMove:
                pointer_ = e.position;
                break;
            case InputEvent::Kind::PointerUp:
                pointer_ = e.position;
                down_ = false;
                pendingEnded_ = true;
                break;
            case InputEvent::Kind::Back:
                pendingBack_ = true;
                break;
            case InputEvent::Kind::ScreenSize:
                width_ = static_cast<int>(e.position.x);
                height_ = static_cast<int>(e.position.y);
                break;
        }
        if (tap_) tap_(e);
    }

    bool forGame() const { return !captured_ && !taken_; }

    Vec2 pointer_{};
    bool down_ = false, held_ = false;
    bool began_ = false, ended_ = false, back_ = false;
    bool captured_ = false;
    bool taken_ = false;
    bool pendingBegan_ = false, pendingEnded_ = false, pendingBack_ = false;
    int width_ = 1080, height_ = 1920;
    bool replaying_ = false;
    Tap tap_;
};

}  // namespace mw

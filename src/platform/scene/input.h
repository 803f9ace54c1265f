#pragma once
#include <bitset>
#include <cstdint>
#include <functional>

#include "platform/scene/math.h"

namespace mw {

// The keys the game listens to, whatever the keyboard.
enum class Key : std::uint8_t {
    Left,
    Right,
    Up,
    Down,
    A,
    D,
    W,
    Space,
    Enter,
    Tab,
    Shift,
    Escape,
    P,
    F11,
    Count
};
// The game controller's buttons the game listens to (the D-pad as four buttons).
enum class PadButton : std::uint8_t { A, B, Start, Left, Right, Up, Down, Count };

// One thing a player did on a device. Every device's events reach the game through
// Input::feed, so a single tap there sees them all.
struct InputEvent {
    enum class Kind : std::uint8_t {
        PointerDown,
        PointerMove,
        PointerUp,
        Back,
        Key,
        Pad,
        Stick,
        Focus,
        ScreenSize
    };
    Kind kind = Kind::PointerMove;
    Vec2 point{};  // pointer: game screen pixels; stick: x and y from -1 to 1 (y up); screen: width, height
    std::uint8_t code{};  // Key or PadButton
    bool down = false;    // key or button held; focus: the window has it

    // A press of the pointer, a key, a button or back: the player's hand on the game (a move,
    // a release, the stick, focus and the screen's size are not).
    bool isPress() const {
        return kind == Kind::PointerDown || kind == Kind::Back ||
               ((kind == Kind::Key || kind == Kind::Pad) && down);
    }
};

// The one pointer (mouse or touch), the back key, the keyboard, a game controller, the window's
// focus and the screen size, as the game reads them. Positions are pixels with the origin at
// the bottom-left corner of the game's screen. The front end (window or script) feeds events
// between frames; each frame sees them latched.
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
    // Escape, the phone's back key or the controller's B, this frame.
    bool backPressed() const { return back_; }
    // Something over the game (a full-screen ad, a panel's close button) took this frame's back key.
    void consumeBack() { back_ = false; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }

    // Keys and buttons as they stand this frame, and those pressed since the last frame.
    bool keyHeld(Key k) const { return keys_[index(k)]; }
    bool keyBegan(Key k) const { return keysBegan_[index(k)]; }
    bool padHeld(PadButton b) const { return pad_[index(b)]; }
    bool padBegan(PadButton b) const { return padBegan_[index(b)]; }
    Vec2 stick() const { return stick_; }

    // Held steering, -1 (left), 0 or 1 (right): Left/A, Right/D, the D-pad or the stick. Only
    // while the arrows steer (in a run); elsewhere they move the highlight.
    int steering() const;
    // A tap from a key or button: Space, Up or W, or Enter or the controller's A when no button
    // is highlighted to take it. Never while a full-screen ad takes the input.
    bool tapBegan() const;
    // Enter or the controller's A this frame (the highlight takes it when it presses a button).
    bool confirmBegan() const { return (keyBegan(Key::Enter) || padBegan(PadButton::A)) && !confirmTaken_; }
    void takeConfirm() { confirmTaken_ = true; }
    // -1, 0 or 1: a step of the highlight. Tab (Shift+Tab back), and Left/Right, the D-pad or the
    // stick while the arrows do not steer.
    int highlightStep() const;
    // P or Start this frame.
    bool pausePressed() const { return keyBegan(Key::P) || padBegan(PadButton::Start); }
    // The window has the player's attention (not minimised, not behind another window).
    bool focused() const { return focused_; }
    bool focusLost() const { return focusLost_; }

    // Whether Left/Right and the stick steer the character (in a run) or move the highlight. The
    // game says so every frame; a scene starts with the arrows on the highlight.
    void setArrowsSteer(bool steer) { arrowsSteer_ = steer; }
    bool arrowsSteer() const { return arrowsSteer_; }

    // What the front end feeds: every event goes through feed().
    void feed(const InputEvent& e) {
        if (!replaying_)
            apply(e);
        else if (refused_)
            refused_(e);
    }
    // Sees every event fed, before the game does (a recorder, a test).
    void setEventTap(std::function<void(const InputEvent&)> tap) { tap_ = std::move(tap); }
    // While a replay plays, only its events reach the game: what the window or a hand feeds is
    // dropped, so a stray mouse move cannot steer a recorded run away from itself.
    void setReplaying(bool on) { replaying_ = on; }
    // Sees what feed() drops while replaying (a press that ends the intro's attract mode).
    void setRefusedTap(std::function<void(const InputEvent&)> tap) { refused_ = std::move(tap); }
    bool replaying() const { return replaying_; }
    void replay(const InputEvent& e) { apply(e); }
    void setScreenSize(int width, int height) {
        if (width != width_ || height != height_)
            feed({InputEvent::Kind::ScreenSize,
                  {static_cast<float>(width), static_cast<float>(height)},
                  0,
                  false});
    }
    void pointerDown(Vec2 p) { feed({InputEvent::Kind::PointerDown, p, 0, true}); }
    void pointerMove(Vec2 p) { feed({InputEvent::Kind::PointerMove, p, 0, false}); }
    void pointerUp(Vec2 p) { feed({InputEvent::Kind::PointerUp, p, 0, false}); }
    void backKey() { feed({InputEvent::Kind::Back, {}, 0, true}); }
    void key(Key k, bool down) { feed({InputEvent::Kind::Key, {}, static_cast<std::uint8_t>(k), down}); }
    void padButton(PadButton b, bool down) {
        feed({InputEvent::Kind::Pad, {}, static_cast<std::uint8_t>(b), down});
    }
    void padStick(Vec2 xy) { feed({InputEvent::Kind::Stick, xy, 0, false}); }
    void focus(bool has) { feed({InputEvent::Kind::Focus, {}, 0, has}); }

    // Called by the runtime at the start of every frame.
    void latch();

private:
    void apply(const InputEvent& e);
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    static constexpr std::size_t kPad = static_cast<std::size_t>(PadButton::Count);
    static std::size_t index(Key k) { return static_cast<std::size_t>(k); }
    static std::size_t index(PadButton b) { return static_cast<std::size_t>(b); }
    // The stick's side, -1, 0 or 1 on each axis, past the dead zone.
    static int side(float v) { return v > 0.5f ? 1 : v < -0.5f ? -1 : 0; }
    bool forGame() const { return !captured_ && !taken_; }

    Vec2 pointer_{};
    bool down_ = false, held_ = false;
    bool began_ = false, ended_ = false, back_ = false;
    bool captured_ = false;
    bool taken_ = false;
    bool pendingBegan_ = false, pendingEnded_ = false, pendingBack_ = false;
    int width_ = 1080, height_ = 1920;

    std::bitset<kKeys> keysDown_, keys_, keysPending_, keysBegan_;
    std::bitset<kKeys> keysUpPending_;  // let go since the last frame
    std::bitset<kPad> padDown_, pad_, padPending_, padBegan_;
    Vec2 stickNow_{}, stick_{};
    int stickSideBefore_ = 0, stickStep_ = 0;
    bool focusedNow_ = true, focused_ = true, focusLostPending_ = false, focusLost_ = false;
    bool confirmTaken_ = false;
    bool arrowsSteer_ = false;
    std::function<void(const InputEvent&)> tap_;
    std::function<void(const InputEvent&)> refused_;
    bool replaying_ = false;
};

}  // namespace mw

/*
 * Events change the live device state as they arrive and leave presses and releases in pending
 * flags, which latch() turns into values that hold for one frame. Steering, taps and highlight
 * steps are worked out from those latched keys, buttons and stick, so they agree throughout a
 * frame. Pointer position and screen size skip the latch and change at once.
 */
#include "platform/scene/input.h"

namespace mw {

void Input::apply(const InputEvent& e) {
    if (tap_) tap_(e);
    using Kind = InputEvent::Kind;
    switch (e.kind) {
        case Kind::PointerDown:
            pointer_ = e.point;
            down_ = true;
            pendingBegan_ = true;
            return;
        case Kind::PointerMove:
            pointer_ = e.point;
            return;
        case Kind::PointerUp:
            pointer_ = e.point;
            down_ = false;
            pendingEnded_ = true;
            return;
        case Kind::Back:
            pendingBack_ = true;
            return;
        case Kind::Key:
            // The code is a raw byte, and indexing a bitset past its size is undefined.
            if (e.code >= kKeys) return;
            if (!e.down) {
                if (keysDown_[e.code]) keysUpPending_[e.code] = true;
                keysDown_[e.code] = false;
                return;
            }
            if (keysDown_[e.code]) return;  // still held: a repeat of the system's
            keysDown_[e.code] = true;
            // Let go and pressed again before a frame has passed: a system that repeats a held
            // key by letting it go and pressing it again. Held all along, it presses nothing anew.
            if (keysUpPending_[e.code]) {
                keysUpPending_[e.code] = false;
                return;
            }
            keysPending_[e.code] = true;
            if (e.code == index(Key::Escape)) pendingBack_ = true;
            return;
        case Kind::Pad:
            if (e.code >= kPad) return;
            if (e.down && !padDown_[e.code]) padPending_[e.code] = true;
            padDown_[e.code] = e.down;
            if (e.down && e.code == index(PadButton::B)) pendingBack_ = true;
            return;
        case Kind::Stick:
            stickNow_ = e.point;
            return;
        case Kind::Focus:
            // Only a change from focused to unfocused counts; focus lost and regained between
            // frames still reports the loss.
            if (!e.down && focusedNow_) focusLostPending_ = true;
            focusedNow_ = e.down;
            return;
        case Kind::ScreenSize:
            width_ = static_cast<int>(e.point.x);
            height_ = static_cast<int>(e.point.y);
            return;
    }
}

void Input::latch() {
    // Reads the last frame's ended_, so it must come before the new value is copied in.
    if (ended_) taken_ = false;  // the press released last frame is over
    began_ = pendingBegan_;
    ended_ = pendingEnded_;
    back_ = pendingBack_;
    // A press and release between two frames gives began_ and ended_ both true with held_ false,
    // so a quick tap is not lost.
    held_ = down_;
    pendingBegan_ = pendingEnded_ = pendingBack_ = false;

    keysBegan_ = keysPending_;
    keysUpPending_.reset();
    keys_ = keysDown_;
    keysPending_.reset();
    padBegan_ = padPending_;
    pad_ = padDown_;
    padPending_.reset();
    stick_ = stickNow_;
    const int stickSide = side(stick_.x);
    // A step comes only when the side changes: x of 0, 0.8, 0.9, 0 over four frames gives 0, 1, 0,
    // 0.
    stickStep_ = stickSide != stickSideBefore_ ? stickSide : 0;
    stickSideBefore_ = stickSide;
    focused_ = focusedNow_;
    focusLost_ = focusLostPending_;
    focusLostPending_ = false;
    confirmTaken_ = false;
}

int Input::steering() const {
    if (!arrowsSteer_ || captured_) return 0;
    const bool left = keyHeld(Key::Left) || keyHeld(Key::A) || padHeld(PadButton::Left) || side(stick_.x) < 0;
    const bool right =
        keyHeld(Key::Right) || keyHeld(Key::D) || padHeld(PadButton::Right) || side(stick_.x) > 0;
    // Both sides held cancel out: 1 - 1 = 0.
    return (right ? 1 : 0) - (left ? 1 : 0);
}

bool Input::tapBegan() const {
    if (captured_) return false;
    return keyBegan(Key::Space) || keyBegan(Key::Up) || keyBegan(Key::W) || confirmBegan();
}

int Input::highlightStep() const {
    // Tab is tested before arrowsSteer_, so it moves the highlight even while the arrows steer.
    if (keyBegan(Key::Tab)) return keyHeld(Key::Shift) ? -1 : 1;
    if (arrowsSteer_) return 0;
    if (keyBegan(Key::Right) || keyBegan(Key::D) || padBegan(PadButton::Right) || padBegan(PadButton::Down))
        return 1;
    if (keyBegan(Key::Left) || keyBegan(Key::A) || padBegan(PadButton::Left) || padBegan(PadButton::Up))
        return -1;
    return stickStep_;
}

}  // namespace mw

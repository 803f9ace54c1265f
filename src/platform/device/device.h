#pragma once

namespace mw {

// Device and system services: vibration and quitting. There is no vibration motor on a
// desktop, so a vibration is counted (and the window may shake it in a later version).
class Device {
public:
    void vibrate() { ++vibrations_; }
    int vibrations() const { return vibrations_; }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The system asks for less motion on the screen (a browser's setting).
    void setPrefersReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    bool prefersReducedMotion() const { return reducedMotion_; }

private:
    bool reducedMotion_ = false;
    int vibrations_ = 0;
    bool quitRequested_ = false;
};

}  // namespace mw

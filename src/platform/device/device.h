#pragma once

namespace mw {

// Device and system services: vibration and quitting. The game's vibrations are counted; the
// front ends follow the count: a plugged game controller rumbles on the desktop, a phone's
// browser buzzes, each for kVibrationMs.
class Device {
public:
    static constexpr int kVibrationMs = 200;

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

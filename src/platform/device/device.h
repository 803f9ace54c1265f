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

private:
    int vibrations_ = 0;
    bool quitRequested_ = false;
};

}  // namespace mw

#pragma once
#include <utility>

namespace mw {

// Device and system services: vibration, quitting, and handing the player's progress over as a
// file. The game's vibrations are counted; the front ends follow the count: a plugged game
// controller rumbles on the desktop, a phone's browser buzzes, each for kVibrationMs.
class Device {
public:
    static constexpr int kVibrationMs = 200;

    // What the game asks of a front end that moves the progress as a file of the player's own:
    // a download of it, or the system's picker to bring one in.
    enum class ProgressFileAsk { None, Export, Import };

    void vibrate() { ++vibrations_; }
    int vibrations() const { return vibrations_; }
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // The system asks for less motion on the screen (a browser's setting).
    void setPrefersReducedMotion(bool reduced) { reducedMotion_ = reduced; }
    bool prefersReducedMotion() const { return reducedMotion_; }
    // A front end with a download and a file picker (a browser) offers them; it takes the
    // game's last ask after each frame.
    void offerProgressFiles() { progressFiles_ = true; }
    bool offersProgressFiles() const { return progressFiles_; }
    void askForProgressFile(ProgressFileAsk ask) { progressFileAsk_ = ask; }
    ProgressFileAsk takeProgressFileAsk() { return std::exchange(progressFileAsk_, ProgressFileAsk::None); }

private:
    bool progressFiles_ = false;
    ProgressFileAsk progressFileAsk_ = ProgressFileAsk::None;
    bool reducedMotion_ = false;
    int vibrations_ = 0;
    bool quitRequested_ = false;
};

}  // namespace mw

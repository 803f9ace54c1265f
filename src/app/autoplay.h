#pragma once
#include <functional>
#include <string>

namespace mw {

class Runtime;

// The demo bot: when enabled it plays through the same pointer a player has, fed before every
// frame: taps below the tap line to start and to launch from the floor, and a press held on the
// lower screen to steer toward a jumper it can reach.
class Autoplay {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    // In the window the demo goes on after a fall: it presses Restart a little later.
    void setRestartAfterGameOver(bool on) { restart_ = on; }
    // Feeds the runtime's input for the coming frame of `dt` seconds.
    void beforeFrame(Runtime& runtime, float dt);
    // Sees the bot's button presses, in the script's words ("click Restart").
    void setClickTap(std::function<void(const std::string&)> tap) { clickTap_ = std::move(tap); }

private:
    void press(Runtime& runtime, float x, float y);
    void release(Runtime& runtime);
    void tap(Runtime& runtime, float x, float y);
    void clickButton(Runtime& runtime, const std::string& name);

    bool enabled_ = false;
    bool restart_ = false;
    bool held_ = false;
    bool releaseNext_ = false;  // the second half of a tap
    float cooldown_ = 0;        // seconds before the next tap
    float overFor_ = 0;         // seconds spent on the game-over screen
    float adFor_ = 0;           // seconds an ad has been up
    std::function<void(const std::string&)> clickTap_;
};

}  // namespace mw

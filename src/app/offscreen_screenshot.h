#pragma once
#include <memory>
#include <string>

namespace mw {

class Runtime;

// Headless screenshots: an offscreen window made on the first request, which draws the
// current frame and writes it as PNG. Where that cannot be (a build without the SDL front end,
// no offscreen video), a warning says so and the run goes on.
class OffscreenScreenshot {
public:
    OffscreenScreenshot(int width, int height);
    ~OffscreenScreenshot();
    OffscreenScreenshot(const OffscreenScreenshot&) = delete;
    OffscreenScreenshot& operator=(const OffscreenScreenshot&) = delete;

    // True when the file was written.
    bool capture(Runtime& runtime, const std::string& path);

    struct Impl;

private:
    int width_, height_;
    bool unavailable_ = false;  // the window could not be made: later requests only warn
    std::unique_ptr<Impl> impl_;
};

}  // namespace mw

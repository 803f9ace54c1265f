#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/sprite.h"

namespace mw {
class Runtime;
class Device;
class AudioMixer;
}  // namespace mw

namespace mw::sdl {

struct FrameLayout;

// Where the window sits and how large it is, as the player left it.
struct WindowGeometry {
    int x = 0, y = 0;  // top-left corner on the desktop
    int width = 0, height = 0;
    bool fullscreen = false;
};

struct WindowOptions {
    // Window size in pixels; the game's 1080 x 1920 logical screen is letterboxed in it. Zero:
    // fit the display (9:16, the largest the usable height holds).
    int width = 540;
    int height = 960;
    // The place and size the player left the window at last time (kept inside the display).
    std::optional<WindowGeometry> remembered;
    SpriteRef icon;          // the window's icon
    bool offscreen = false;  // render without a display (screenshots in headless runs)
    bool audio = true;       // open an audio device (silence, without failing, when there is none)
    std::string title = "Moonward";
};

// SDL's video, started before the window opens and kept up for as long as this lives, and the
// usable area of the first display (zeros without one): the most a window there can show.
class DisplayAhead {
public:
    DisplayAhead();
    ~DisplayAhead();
    DisplayAhead(const DisplayAhead&) = delete;
    DisplayAhead& operator=(const DisplayAhead&) = delete;
    int width = 0, height = 0;

private:
    bool started_ = false;
};

// The window, its renderer, text, audio output and input. The only part of the game that
// speaks to SDL.
class Window {
public:
    explicit Window(WindowOptions options);  // throws std::runtime_error naming what failed
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Feeds pending window events into the runtime's input (pointer in game pixels, origin at
    // the bottom-left of the letterboxed screen; screen size; back key), and holds the sound
    // while the window is minimised or hidden. False once the window was closed.
    bool pumpEvents(Runtime& runtime);
    // Lets pending events go unread (while a script steers the game in the page).
    void discardEvents();
    // False while the window is minimised or hidden: there is nothing to draw for.
    bool shown() const;
    // Draws the runtime's scenes (world through the main camera, then the interface overlay).
    void render(Runtime& runtime);
    void present();
    // After a frame: the plugged game controllers rumble when the game vibrated in it.
    void followVibrations(const Device& device);
    // While set, every rendered frame writes where it put its texts, buttons and pictures.
    void recordLayout(FrameLayout* layout);
    // Waits until the renderer has finished every drawing sent so far (benchmarks time a whole
    // frame with it; the game never needs to wait).
    void finishDrawing();
    // Writes the last rendered frame as PNG. False (with a log line) on failure. Offscreen, the
    // last frame stays readable after present(); in a window, save between render and present.
    bool saveScreenshot(const std::string& path);
    // The last rendered frame (RGBA rows from the top), on the same terms as saveScreenshot.
    std::optional<Sprite> lastFrame();
    // Opens the audio device (the first time) and starts pulling the mixer's samples on it. The
    // mixer must outlive the window,
    // or be detached before it goes.
    void attachAudio(AudioMixer& mixer);
    // Shows `icon` for the window (as WindowOptions::icon does at the start).
    void setIcon(const Sprite& icon);
    void detachAudio();
    // Fullscreen on the desktop's resolution, or back to the window (F11, Alt+Enter).
    void setFullscreen(bool on);
    bool fullscreen() const;
    // Where the window is now: its windowed place and size, and whether it is fullscreen.
    WindowGeometry geometry() const;
    // Every picture drawn with a texture and a draw call of its own instead of in batches: the
    // plain way, which a batched frame must look the same as.
    void drawEachApart(bool apart);
    // The draw calls the last rendered frame made.
    std::size_t drawCalls() const;
    // The renderer SDL gave us ("opengl", "software", ...), for the log and for tests.
    std::string rendererName() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace mw::sdl

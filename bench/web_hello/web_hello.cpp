// The anchor of the page's start-up and frame figures: the least an SDL page does, built with the
// same libraries and link options as the game's page. It opens a 540 x 960 canvas with an
// accelerated renderer and clears and presents once a browser frame. Like the game's page it
// tells the page when its first frame is up (window.firstFrameAt, in ms since the page began to
// load) and, every 60 frames, how long its frames took (Module.frameStats).
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

EM_JS(void, helloFirstFrame, (), {
    window.firstFrameAt = performance.now();
    console.log("PAGE first frame after " + window.firstFrameAt.toFixed(0) + " ms");
});
EM_JS(void, helloFrameStats, (double frames, double meanMs, double slowestMs),
      { Module.frameStats = {frames : frames, meanMs : meanMs, slowestMs : slowestMs}; });

namespace {

using Clock = std::chrono::steady_clock;

SDL_Renderer* renderer = nullptr;
double frames = 0, busyMs = 0, slowestMs = 0;
int statFrames = 0;

void frame() {
    const auto began = Clock::now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 9, 9, 18, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
    if (frames++ == 0) helloFirstFrame();
    busyMs += ms;
    slowestMs = std::max(slowestMs, ms);
    if (++statFrames < 60) return;
    helloFrameStats(frames, busyMs / statFrames, slowestMs);
    busyMs = slowestMs = 0;
    statFrames = 0;
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "web_hello: %s\n", SDL_GetError());
        return 1;
    }
    // Owned by the page for as long as it lives: main() returns while the browser runs frames.
    SDL_Window* window =
        SDL_CreateWindow("hello", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960, 0);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "web_hello: %s\n", SDL_GetError());
        return 1;
    }
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}

// The anchor of the start-up, frame and memory figures: the least a game window does. It starts
// SDL's video and events, opens a 540 x 960 window with an accelerated, vertically synced
// renderer, clears and presents. With a number of seconds it goes on clearing and presenting for
// that long, at most 240 frames a second as the game's window loop does. It tells on standard
// error when its first frame is on the screen and, at the end, how many frames it showed, in
// the words the game uses.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "sdl_hello: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("hello", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "sdl_hello: %s\n", SDL_GetError());
        return 1;
    }
    const auto shortest = std::chrono::microseconds(1'000'000 / 240);
    const auto start = Clock::now();
    long long frames = 0;
    bool open = true;
    while (open) {
        const auto now = Clock::now();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) open = false;
        SDL_SetRenderDrawColor(renderer, 9, 9, 18, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (++frames == 1) std::fprintf(stderr, "LOG info First frame on the screen\n");
        if (std::chrono::duration<double>(Clock::now() - start).count() >= seconds) break;
        const auto spent = Clock::now() - now;
        if (spent < shortest) std::this_thread::sleep_for(shortest - spent);
    }
    std::fprintf(stderr, "LOG info %lld frames shown in %.3f s\n", frames,
                 std::chrono::duration<double>(Clock::now() - start).count());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace mw::sdl {

// Owning handles for the SDL objects the front end keeps.
struct SdlDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using FontHandle = std::unique_ptr<TTF_Font, SdlDeleter>;
using ControllerHandle = std::unique_ptr<SDL_GameController, SdlDeleter>;

// Straight-alpha RGBA bytes in memory order, as the game's sprites are stored.
constexpr Uint32 kRgbaFormat = SDL_PIXELFORMAT_RGBA32;

}  // namespace mw::sdl

/*
 * Shows a modal SDL warning box with two buttons and waits for the answer.
 */
#include "platform/sdl/message_box.h"

#include <SDL.h>

namespace mw::sdl {

bool askChoice(const std::string& title, const std::string& message, const std::string& yes,
               const std::string& no) {
    // Escape picks button 0, the "no", and Return picks button 1, the "yes".
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes.c_str()},
    };
    SDL_MessageBoxData box{};
    box.flags = SDL_MESSAGEBOX_WARNING;
    box.title = title.c_str();
    box.message = message.c_str();
    box.numbuttons = 2;
    box.buttons = buttons;
    int pressed = 0;
    // SDL reports -1 when the box is closed without a button, which counts as "no".
    return SDL_ShowMessageBox(&box, &pressed) == 0 && pressed == 1;
}

}  // namespace mw::sdl

/*
 * Writes the caption once, on the first frame; an idioma that is not English gets Spanish, where
 * LocalizedLabel falls back to English.
 */
#include "language_and_tutorial/cambiar_lenguaje.h"

#include "game/game_launch.h"
#include "language_and_tutorial/localized_texts.h"
#include "platform/ui/text.h"

namespace mw {

void CambiarLenguaje::onFirstFrame() {
    if (!textSelectSkin) return;
    textSelectSkin->text =
        gameLaunch(runtime()).values.idioma != Idiomas::en ? kTextSelectSkin.es : kTextSelectSkin.en;
}

}  // namespace mw

/*
 * Sets the skin caption once, on the first frame: English for Idiomas::en, Spanish for every other
 * language.
 */
#include "screens/cambiar_lenguaje.h"

#include "game/game_launch.h"
#include "platform/ui/text.h"
#include "screens/localized_texts.h"

namespace mw {

void CambiarLenguaje::onFirstFrame() {
    if (!textSelectSkin) return;
    textSelectSkin->text =
        gameLaunch(runtime()).values.idioma != Idiomas::en ? kTextSelectSkin.es : kTextSelectSkin.en;
}

}  // namespace mw

#include "screens/cambiar_lenguaje.h"

#include "game/game_manager.h"
#include "platform/ui/text.h"

namespace mw {

void CambiarLenguaje::onFirstFrame() {
    if (!textSelectSkin) return;
    textSelectSkin->text = GameManager::idioma != Idiomas::en ? "Selección de avatar" : "Skin selection";
}

}  // namespace mw

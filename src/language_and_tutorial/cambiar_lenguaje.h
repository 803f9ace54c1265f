#pragma once
#include "platform/scene/component.h"

namespace mw {

class Text;

// Writes the skin screen's caption in the player's language.
class CambiarLenguaje : public Component {
public:
    Text* textSelectSkin = nullptr;
    void onFirstFrame() override;
};

}  // namespace mw

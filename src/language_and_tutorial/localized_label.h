#pragma once
#include <string>

#include "game/game_launch.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace mw {

// A label of the scene's own that the language screen's list does not hold: it writes itself in
// the player's language when the scene starts.
class LocalizedLabel : public Component {
public:
    LocalizedLabel(std::string english, std::string spanish)
        : en(std::move(english)), es(std::move(spanish)) {}
    std::string en, es;

    // A card shown while the game is paused writes its labels too.
    bool runsWhilePaused() const override { return true; }
    void onFirstFrame() override {
        if (auto* label = object().getComponent<Text>())
            label->text = gameLaunch(runtime()).values.idioma == Idiomas::es ? es : en;
    }
};

}  // namespace mw

#pragma once
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace mw {

class SceneObject;

// One announcement: a picture, a label, and the index of its text in each language's list.
struct Cartel {
    SpriteRef sprite;
    std::string Message;
    int nrMessage = 0;
};

// The sign board: collects the announcements of a run (levels reached, the moon) and shows
// them on the game-over screen one at a time, in the player's language.
class Carteles : public Component {
public:
    SceneObject* message = nullptr;
    std::vector<Cartel> carteles;
    std::vector<std::string> mensajesIngles;
    std::vector<std::string> mensajesEspanol;
    std::vector<Cartel> allCartelsToShow;

    void ShowMessages();

    // The sign of a level; a level outside the list reads the nearest end.
    const Cartel& levelSign(int level) const;
};

}  // namespace mw

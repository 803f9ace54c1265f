#pragma once
#include <string>
#include <vector>

#include "levels/cartel.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/ui/sprite.h"

namespace mw {

class SceneObject;

// The sign board: collects the announcements of a run (levels reached, the moon) and shows
// them on the game-over screen one at a time, in the player's language.
class Carteles : public Component {
public:
    SceneObject* message = nullptr;
    std::vector<Cartel> carteles;
    std::vector<std::string> mensajesIngles;
    std::vector<std::string> mensajesEspanol;
    std::vector<Cartel> allCartelsToShow;

    // Signs still pending when the game scene goes wait in the launch state's `carriedOver`.
    // How long each sign of several shows before the next one follows.
    static constexpr float kSecondsPerSign = 2.5f;

    void onCreate() override;
    void onDisable() override;

    void ShowMessages();
    // At a game over: the oldest pending sign, or a hidden board when none is pending; further
    // pending signs follow one another while the board is up.
    void ShowAtGameOver();

    // The sign of a level; a level outside the list reads the nearest end.
    const Cartel& levelSign(int level) const;

private:
    Routine FollowOn();
    RoutineHandle followOn_;
};

}  // namespace mw

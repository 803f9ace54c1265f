#pragma once
#include "platform/scene/component.h"

namespace mw {

class SceneObject;

// The pause: P or Start, the back key (when no panel takes it) and the window losing the
// player's attention stop the game behind a small card with Resume and Quit. Quit is the back
// key's way out of the game, so nothing quits a run by accident. A full-screen ad already
// pauses the game and is left alone.
class PauseCard : public Component {
public:
    SceneObject* card = nullptr;  // scene data: the card, hidden while the game runs

    bool runsWhilePaused() const override { return true; }
    void onFrame() override;

    void Pause();
    void Resume();
    void Quit();
};

}  // namespace mw

#pragma once
#include "platform/scene/component.h"

namespace mw {

class SceneObject;

// The pause: P or Start, the back key (when no panel takes it) and the window losing the
// player's attention stop the game behind a small card with Resume and Quit. Quit is the back
// key's way out of the game, so nothing quits a run by accident. A full-screen ad already
// pauses the game and is left alone. Where the front end hands the progress over as a file of
// the player's own (a browser's download and file picker), the card also offers Export and
// Import progress; the game stays paused behind it while the front end does them.
class PauseCard : public Component {
public:
    SceneObject* card = nullptr;  // scene data: the card, hidden while the game runs
    // Scene data: what stands on the card, its picture, and the row of Export and Import
    // progress, hidden by default. With the row the picture grows by progressFilesRoom under the
    // rest, and everything on it rises by half that: the card keeps its middle.
    SceneObject* face = nullptr;
    SceneObject* panel = nullptr;
    SceneObject* progressFiles = nullptr;
    float progressFilesRoom = 0;

    bool runsWhilePaused() const override { return true; }
    void onFrame() override;

    void Pause();
    void Resume();
    void Quit();
    // The front end's download of everything the player owns, and its picker for a file to bring
    // in (which goes through the game's own checks and store).
    void ExportProgress();
    void ImportProgress();

private:
    void showProgressFiles(bool shown);
};

}  // namespace mw

#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "platform/scene/component.h"
#include "record/high_scores.h"

namespace mw {

class SceneObject;
class Text;

// The table of this device's ten best runs: each game over puts the run in it (a run that goes
// on after a power jump keeps one row and moves up with its score), a new best is celebrated on
// the game-over card, and the panel shows the table from the intro and the game-over card.
class HighScoreBoard : public Component {
public:
    // Scene data.
    SceneObject* panel = nullptr;    // the table's panel, hidden until asked for
    SceneObject* newBest = nullptr;  // "New best!" on the game-over card
    // One object a row, its labels "rank", "score", "level" and "date".
    std::vector<SceneObject*> rows;
    Text* empty = nullptr;  // shown while no run is in the table
    // The intro's table button leaves with the intro's other buttons (it follows `introPeer`).
    SceneObject* introButton = nullptr;
    SceneObject* introPeer = nullptr;

    void onFirstFrame() override;
    void onFrame() override;

    // A run ended with this score at this level; `best` says it beat the best score so far.
    void RecordRun(int score, int level, bool best);
    void ShowTable();
    void HideTable();

    const HighScoreTable& table() const { return table_; }

private:
    void fillRows();

    HighScoreTable table_;
    std::unique_ptr<HighScoreFile> file_;
    std::optional<HighScore> thisRun_;  // this scene's run, once it has ended
};

}  // namespace mw

/*
 * Keeps the best runs in memory, mirrors them to disk where there is a data folder, and redraws
 * the panel's labels from memory. The first frame loads the table, each finished run replaces its
 * own earlier row and saves the whole table, and opening the panel refills the rows. Without a
 * data folder the file pointer stays null and the table lasts only as long as this component.
 */
#include "game/high_score_board.h"

#include <chrono>
#include <string>

#include "game/game_launch.h"
#include "platform/device/wall_clock.h"
#include "platform/scene/runtime.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

namespace mw {

void HighScoreBoard::onFirstFrame() {
    if (!runtime().dataFolder().empty()) {
        file_ = std::make_unique<HighScoreFile>(runtime().dataFolder(), runtime().whyNotSaving());
        // Written behind the frames like the progress (a run's end is no time to wait for the disk).
        file_->writeThrough(&runtime().saves());
        table_ = file_->load();
    }
    if (newBest) newBest->setActive(false);
    fillRows();
}

void HighScoreBoard::onFrame() {
    // This only ever hides the button; nothing here shows it again if the peer comes back.
    if (introButton && introPeer && introButton->activeSelf() && !introPeer->activeSelf())
        introButton->setActive(false);
}

void HighScoreBoard::RecordRun(int score, int level, bool best) {
    // After a power jump the same run ends again, higher: its old row makes way.
    if (thisRun_) {
        const auto& e = table_.entries();
        // The old row is found by value. If it had already dropped out of the table, nothing
        // matches and nothing is removed. The loop ends at the first match, because removal shifts
        // the indexes after it.
        for (std::size_t i = 0; i < e.size(); ++i)
            if (e[i] == *thisRun_) {
                table_.remove(i);
                break;
            }
    }
    const auto date = std::chrono::duration_cast<std::chrono::seconds>(clock().now().time_since_epoch());
    thisRun_ = HighScore{score, level, date.count()};
    table_.add(*thisRun_);
    if (file_) file_->save(table_);
    if (newBest) newBest->setActive(best);
    fillRows();
}

void HighScoreBoard::ShowTable() {
    fillRows();
    if (panel) panel->setActive(true);
}

void HighScoreBoard::HideTable() {
    if (panel) panel->setActive(false);
}

void HighScoreBoard::fillRows() {
    const auto& e = table_.entries();
    const bool es = gameLaunch(runtime()).values.idioma == Idiomas::es;
    auto write = [](SceneObject& row, const char* name, std::string text) {
        if (SceneObject* o = row.findChild(name))
            if (auto* label = o->getComponent<Text>()) label->text = std::move(text);
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i]) continue;
        // With 3 runs and 10 rows, rows 0 to 2 show and 3 to 9 hide; the check below keeps the
        // hidden ones from reading past the entries.
        rows[i]->setActive(i < e.size());
        if (i >= e.size()) continue;
        write(*rows[i], "rank", std::to_string(i + 1) + ".");
        write(*rows[i], "score", std::to_string(e[i].score));
        write(*rows[i], "level", std::string(es ? "Nvl. " : "Lvl. ") + std::to_string(e[i].level));
        write(*rows[i], "date", highScoreDate(e[i].date));
    }
    if (empty) empty->object().setActive(e.empty());
}

}  // namespace mw

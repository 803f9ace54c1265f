#pragma once
#include <string>

namespace mw {

class Runtime;
class SkinController;

// A level-up changes two files: the progress (its experience back to 0) and the settings (the
// new level). A kill between the two would leave the old level with no experience, so a
// level-up is saved all or nothing: first a small record of the level it reaches
// ("levelup.txt", "Level=N"), then the progress, then the settings, then the record goes, in
// one write. The next start completes what a kill cut short (see completeLevelUp); neither file's form
// changes.
std::string levelUpRecordPath(const std::string& dataFolder);

// Makes the save writer's copies for a level-up ahead of the first (see SaveWriter::prepare).
void prepareLevelUp(Runtime& runtime);

// Saves a level-up to `level` (already in the store's record and the level system) as above.
// Without a data folder, or while something may not be saved, each file is saved as it can be.
void saveLevelUp(Runtime& runtime, SkinController& store, int level);

// At the start of a game whose level and progress were read: a level-up record left by a kill is
// completed. When the settings hold a lower level and the progress its emptied experience
// (below the old level's threshold: it was saved), the settings get the level; when the
// progress still holds the old experience, nothing was saved, and the level-up happens again.
// The record then goes. Gives the level the game starts at.
int completeLevelUp(Runtime& runtime, const SkinController& store, int level);

// A full reset forgets a level-up with everything else.
void forgetLevelUp(Runtime& runtime);

}  // namespace mw

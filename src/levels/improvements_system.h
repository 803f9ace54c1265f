#pragma once
#include <cstdint>

#include "levels/level_table.h"
#include "platform/audio/sound_clip.h"
#include "platform/scene/component.h"

namespace mw {

class GameManager;
class Carteles;
class Animator;
class Image;
class SoundSource;

// The level system: owns the player's level and raises it when the saved experience reaches
// the level's threshold.
class ImprovementsSystem : public Component {
public:
    GameManager* gameManager = nullptr;
    Carteles* carteles = nullptr;
    Animator* cartelLevel = nullptr;
    Image* cartelAnimated = nullptr;
    SoundClipRef LevelClip;

    // The level `Level`, `levelUnknown` and the sound source `audio` are in the launch state:
    // when the level could not be read (the settings file is unreadable) no level-up runs
    // against a level the game does not know. The experience goes on growing and is saved with
    // the coins; the level-ups it earns happen at the next start that can read the level.

    void onFirstFrame() override;
    void onFrame() override;
    ~ImprovementsSystem() override;

private:
    SoundSource* ownAudio_ = nullptr;
};

}  // namespace mw

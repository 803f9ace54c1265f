/*
 * Reads the level when the scene starts, settles a level-up that a stop cut short, then checks on
 * each frame whether the experience has reached the current row of the level table. A level-up
 * empties the experience, queues the sign of the level just left and hands both changes to
 * saveLevelUp.
 */
#include "levels/improvements_system.h"

#include "game/game_feel.h"
#include "game/game_launch.h"
#include "game/game_manager.h"
#include "game/settings_keys.h"
#include "levels/carteles.h"
#include "levels/level_up_record.h"
#include "platform/audio/sound_source.h"
#include "platform/device/log.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings.h"
#include "platform/ui/animator.h"
#include "platform/ui/image.h"
#include "skins/skin_controller.h"

namespace mw {

// The launch's source is this scene's; it goes with the scene (compared, never read: the source
// may already be gone).
ImprovementsSystem::~ImprovementsSystem() {
    // Without a runtime there is no launch state left to clear.
    if (!Runtime::exists()) return;
    SoundSource*& audio = gameLaunch(runtime()).live.audio;
    if (audio == ownAudio_) audio = nullptr;
}

void ImprovementsSystem::onFirstFrame() {
    GameLaunch& launch = gameLaunch(runtime());
    int& Level = launch.values.Level;
    bool& levelUnknown = launch.values.levelUnknown;
    launch.live.audio = ownAudio_ = object().getComponent<SoundSource>();
    levelUnknown = settings().unreadable();
    if (levelUnknown)
        Log::warning(
            "The level cannot be read from the settings; no level-up until a start that can read it "
            "(the experience is kept)");
    Level = setting::Level.read(settings());
    if (Level > kLastLevel) Level = kLastLevel;
    // A level below the table cannot be reached in play; read it as the first level.
    if (Level < 0) Level = 0;
    // An unknown level is not compared with the record, and the store is needed because its
    // experience tells whether the level-up was saved.
    if (!levelUnknown && launch.live.skinController)
        Level = completeLevelUp(runtime(), *launch.live.skinController, Level);
    prepareLevelUp(runtime());
}

void ImprovementsSystem::onFrame() {
    GameLaunch& launch = gameLaunch(runtime());
    int& Level = launch.values.Level;
    if (Level >= kLastLevel || launch.values.levelUnknown) return;  // the last level never levels up
    SkinController& store = *launch.live.skinController;
    // Level 0 asks for 500: 499 waits, 500 passes. The negated test also turns away a NaN, which
    // compares false.
    if (!(store.moneyAndStuff.exp >= static_cast<double>(levelRow(Level).points))) return;
    const Cartel leaving = carteles->levelSign(Level);
    if (cartelAnimated) cartelAnimated->sprite = leaving.sprite;
    if (cartelLevel) cartelLevel->setTrigger("animation");
    // Experience over the threshold is dropped: 620 at level 0 starts level 1 from 0.
    store.moneyAndStuff.exp = 0;
    carteles->carteles.push_back(leaving);
    Level += 1;
    if (gameManager && gameManager->nextImprove)
        if (auto* img = gameManager->nextImprove->getComponent<Image>())
            img->sprite = carteles->levelSign(Level).sprite;
    if (launch.live.audio) launch.live.audio->playOneShot(LevelClip);
    if (GameFeel* feel = launch.live.gameFeel) feel->LevelUp();
    // Comes last because it saves the emptied experience and the raised level together.
    saveLevelUp(runtime(), store, Level);
}

}  // namespace mw
